# PowerShell completion for kravo: dot-source it from your profile (. .\kravo.ps1).
#
# --list and --seed-of count only as the first word, and --help and --version only as the whole
# command line, so options are offered for the first word alone. After --seed-of, and after a
# first word that names a plugin file, plugin files (any case of .QWX) and folders are offered;
# a weapon's name is typed as it is. After -r comes seed text, for which nothing is offered.

Register-ArgumentCompleter -Native -CommandName kravo, kravo.exe -ScriptBlock {
    param($wordToComplete, $commandAst, $cursorPosition)

    $options = [ordered]@{
        '-r'        = 'fix the seed, so that the same weapon can be made again'
        '--list'    = 'write all 65,536 weapons as CSV'
        '--seed-of' = 'show the seed that makes a plugin file or a name again'
        '-h'        = 'show the usage'
        '--help'    = 'show the usage'
        '--version' = 'show the version and the licence'
    }
    $words = @($commandAst.CommandElements | Select-Object -Skip 1 | ForEach-Object { $_.ToString() })
    # The words before the one being completed.
    if ($wordToComplete -ne '' -and $words.Count -gt 0) {
        $words = @($words | Select-Object -First ($words.Count - 1))
    }

    $pluginFiles = {
        Get-ChildItem -Path "$wordToComplete*" -ErrorAction SilentlyContinue |
            Where-Object { $_.PSIsContainer -or $_.Name -like '*.qwx' } |
            ForEach-Object {
                $name = Resolve-Path -Relative $_.FullName
                $type = if ($_.PSIsContainer) { 'ProviderContainer' } else { 'ProviderItem' }
                [System.Management.Automation.CompletionResult]::new($name, $_.Name, $type, $_.Name)
            }
    }

    if ($words.Count -eq 0) {
        if ($wordToComplete.StartsWith('-')) {
            $options.Keys | Where-Object { $_.StartsWith($wordToComplete) } | ForEach-Object {
                [System.Management.Automation.CompletionResult]::new($_, $_, 'ParameterName', $options[$_])
            }
        } else {
            & $pluginFiles
        }
    } elseif ($words[0] -eq '--seed-of' -or $words[0] -like '*.qwx') {
        & $pluginFiles
    }
}
