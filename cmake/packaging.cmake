# What `cmake --install` puts where, and the packages `cpack` makes of it: a zip for Windows
# players; a .tar.gz and a Debian package for Linux.
set(CPACK_PACKAGE_NAME kravo)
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
  configure_file(doc/NOTICES-windows.txt kravo-NOTICES.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/kravo-README.txt ${PROJECT_BINARY_DIR}/kravo-LICENSE.txt
                ${PROJECT_BINARY_DIR}/kravo-NOTICES.txt DESTINATION .)
  # The page, for players who never open a prompt. This build cannot make it (the web build
  # does, with emscripten): KRAVO_PAGE names the built kravo.html.
  set(KRAVO_PAGE "" CACHE FILEPATH "kravo.html from the web build, installed beside kravo.exe")
  if(KRAVO_PAGE)
    install(FILES ${KRAVO_PAGE} DESTINATION . RENAME kravo.html)
  else()
    message(STATUS "KRAVO_PAGE is not set: the zip will hold no kravo.html")
  endif()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME kravo-${PROJECT_VERSION}-windows-x86_64)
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
  install(FILES README.md LICENSE doc/copyright ${PROJECT_BINARY_DIR}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})

  set(CPACK_GENERATOR "TGZ;DEB")
  set(CPACK_PACKAGE_FILE_NAME kravo-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # dpkg-shlibdeps works out what the binary needs
  set(CPACK_PACKAGE_DESCRIPTION
      "kravo invents one random weapon for the game's weapon-plugin tool and
writes it as a 49-line plugin file named after the weapon, with a short
coloured summary on the terminal. The same seed always gives the same
file, byte for byte, so players can share weapons as seed numbers.
kravo --list writes the catalogue of all 65,536 weapons as CSV, and
kravo --seed-of finds the seed of any plugin file or weapon name.")
endif()
include(CPack)
