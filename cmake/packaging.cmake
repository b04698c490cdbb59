# What `cmake --install` puts where, and the packages `cpack` makes of it: a zip for Windows
# players; a .tar.gz and a Debian package for Linux.
set(CPACK_PACKAGE_NAME kravo)
set(CPACK_PACKAGE_VERSION ${KRAVO_VERSION_NAME})
set(CPACK_PACKAGE_VENDOR "the kravo authors")
set(CPACK_PACKAGE_CONTACT "kravo developers <dev@kravo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "random weapon plugin files for the game's weapon tool")
set(CPACK_STRIP_FILES ON)  # the packaged program carries no symbols

if(WIN32)
  # One folder, ready to unzip into the game's weapon folder: the program, the page, and the
  # documents with Windows line ends. The documents' names start with kravo- so that they never
  # replace a game's own README.txt or LICENSE.txt there.
  install(TARGETS kravo RUNTIME DESTINATION .)
  configure_file(doc/README-windows.txt.in kravo-README.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(LICENSE kravo-LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  # The zip's notices cover the page beside the exe too: its list of others' code and the
  # notices it owes, from the same files the page's own notices come from.
  set(KRAVO_PAGE_NOTICES "")
  if(KRAVO_PAGE)
    find_file(KRAVO_MUSL_NOTICE COPYRIGHT PATHS /usr/share/emscripten/system/lib/libc/musl
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(kravo_fflate_notice ${PROJECT_SOURCE_DIR}/web/node_modules/fflate/LICENSE)
    file(READ ${PROJECT_SOURCE_DIR}/web/notices.txt kravo_list)
    file(READ ${kravo_fflate_notice} kravo_fflate)
    file(READ ${KRAVO_MUSL_NOTICE} kravo_musl)
    set(KRAVO_PAGE_NOTICES "\n\nNotices for kravo.html\n======================\n\n${kravo_list}\n\nfflate\n------\n\n${kravo_fflate}\n\nmusl\n----\n\n${kravo_musl}")
    # configure_file gives the template's own lines Windows line ends, not what it puts in.
    string(REPLACE "\n" "\r\n" KRAVO_PAGE_NOTICES "${KRAVO_PAGE_NOTICES}")
  endif()
  configure_file(doc/NOTICES-windows.txt kravo-NOTICES.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/kravo-README.txt ${PROJECT_BINARY_DIR}/kravo-LICENSE.txt
                ${PROJECT_BINARY_DIR}/kravo-NOTICES.txt DESTINATION .)
  # PowerShell's tab completion, dot-sourced from a profile.
  install(FILES completions/kravo.ps1 DESTINATION .)
  # The page, for players who never open a prompt. This build cannot make it (the web build
  # does, with emscripten): KRAVO_PAGE names the built kravo.html.
  set(KRAVO_PAGE "" CACHE FILEPATH "kravo.html from the web build, installed beside kravo.exe")
  if(KRAVO_PAGE)
    install(FILES ${KRAVO_PAGE} DESTINATION . RENAME kravo.html)
  else()
    message(STATUS "KRAVO_PAGE is not set: the zip will hold no kravo.html")
  endif()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME kravo-${KRAVO_VERSION_NAME}-windows-x86_64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  include(GNUInstallDirs)
  install(TARGETS kravo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The man page in the tree reads as it is (man -l doc/kravo.1), so it names its version
  # itself; it must be the project's.
  file(STRINGS doc/kravo.1 title REGEX "^\\.TH ")
  if(NOT title MATCHES "\"kravo ${PROJECT_VERSION}\"")
    message(FATAL_ERROR "doc/kravo.1 names another version than ${PROJECT_VERSION}: ${title}")
  endif()
  # Installed compressed, without a name or time in the gzip header, as Debian wants them.
  find_program(KRAVO_GZIP gzip REQUIRED)
  foreach(document doc/kravo.1 doc/changelog)
    get_filename_component(name ${document} NAME)
    add_custom_command(OUTPUT ${name}.gz
                       COMMAND ${KRAVO_GZIP} -9nc ${PROJECT_SOURCE_DIR}/${document} > ${name}.gz
                       DEPENDS ${document})
    list(APPEND kravo_compressed ${PROJECT_BINARY_DIR}/${name}.gz)
  endforeach()
  add_custom_target(compressed_documents ALL DEPENDS ${kravo_compressed})
  install(FILES ${PROJECT_BINARY_DIR}/kravo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  # The players' documents; the licence is in the copyright file, in Debian's machine-readable
  # form: no second copy. The contributors' documents stay in the source.
  install(FILES README.md doc/GUIDE.md doc/FAQ.md doc/copyright ${PROJECT_BINARY_DIR}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  # The shell completions, where each shell looks for a command's completion by its name.
  install(FILES completions/kravo.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
          RENAME kravo)
  install(FILES completions/_kravo DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
  install(FILES completions/kravo.fish
          DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
  # The compiler's version stamp (.comment) says nothing a user needs, and differs between
  # toolchains that make the same code.
  install(CODE "execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/kravo\"
                COMMAND_ERROR_IS_FATAL ANY)")
  if(KRAVO_STATIC_PIE)
    # The static program carries the C library: its notice, how to link it again, and the
    # library's copyright and licence as the build machine's C library package gives them.
    set(kravo_notices ${PROJECT_BINARY_DIR}/NOTICES)
    file(READ doc/NOTICES-linux.txt kravo_notice_text)
    foreach(part /usr/share/doc/libc6/copyright /usr/share/common-licenses/LGPL-2.1)
      if(NOT EXISTS ${part})
        message(FATAL_ERROR "${part} is missing: the static program's notices need it")
      endif()
      file(READ ${part} kravo_part)
      string(APPEND kravo_notice_text "\n${kravo_part}")
    endforeach()
    file(WRITE ${kravo_notices} "${kravo_notice_text}")
    install(FILES ${kravo_notices} DESTINATION ${CMAKE_INSTALL_DOCDIR})
  else()
    # lintian's answers for the Debian package, each override with its reason.
    install(FILES doc/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
            RENAME kravo)
  endif()

  set(CPACK_GENERATOR "TGZ;DEB")
  set(CPACK_PACKAGE_FILE_NAME kravo-${KRAVO_VERSION_NAME}-linux-${CMAKE_SYSTEM_PROCESSOR})
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  if(CMAKE_CROSSCOMPILING)
    # dpkg-shlibdeps cannot read another machine's program: tools/release works out Depends
    # from the C library symbol versions the program asks for.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
    if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
      set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
    endif()
  else()
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # dpkg-shlibdeps works out what the binary needs
  endif()
  set(CPACK_PACKAGE_DESCRIPTION
      "kravo invents one random weapon for the game's weapon-plugin tool and
writes it as a 49-line plugin file named after the weapon, with a short
coloured summary on the terminal. The same seed always gives the same
file, byte for byte, so players can share weapons as seed numbers.
kravo --list writes the catalogue of all 65,536 weapons as CSV, and
kravo --seed-of finds the seed of any plugin file or weapon name.")
endif()
include(CPack)
