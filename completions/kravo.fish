# fish completion for kravo.
#
# --list and --seed-of count only as the first word, and --help and --version only as the whole
# command line, so options are offered for the first word alone. After --seed-of, and after a
# first word that names a plugin file, plugin files (any case of .QWX) and folders are offered;
# a weapon's name is typed as it is. After -r comes seed text, for which nothing is offered.

function __kravo_first_word
    test (count (commandline -opc)) -eq 1
end

function __kravo_plugin_files_wanted
    set -l words (commandline -opc)
    test (count $words) -eq 1; and return 0
    test $words[2] = --seed-of; or string match -qi -- '*.qwx' $words[2]
end

function __kravo_plugin_files
    set -l token (commandline -ct)
    for path in $token*
        if test -d $path
            echo $path/
        else if string match -qi -- '*.qwx' $path
            echo $path
        end
    end
end

complete -c kravo -f
complete -c kravo -n __kravo_first_word -s r -x -d 'fix the seed'
complete -c kravo -n __kravo_first_word -l list -d 'write all 65,536 weapons as CSV'
complete -c kravo -n __kravo_first_word -l seed-of -d 'the seed of a plugin file or a name'
complete -c kravo -n __kravo_first_word -s h -l help -d 'show the usage'
complete -c kravo -n __kravo_first_word -l version -d 'show the version and the licence'
complete -c kravo -n '__kravo_plugin_files_wanted; and not string match -q -- "-*" (commandline -ct)' \
    -a '(__kravo_plugin_files)'
