# kravo.exe's resources (res/): the icon, the version resource and the application manifest,
# compiled by windres. The version and the copyright line come from the project and LICENSE,
# so that Explorer's Properties and kravo --version agree.
enable_language(RC)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE KRAVO_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
set(KRAVO_ICON ${PROJECT_SOURCE_DIR}/res/kravo.ico)
set(KRAVO_MANIFEST ${PROJECT_BINARY_DIR}/kravo.manifest)
configure_file(res/kravo.manifest.in kravo.manifest @ONLY)
configure_file(res/kravo.rc.in kravo.rc @ONLY)
target_sources(kravo PRIVATE ${PROJECT_BINARY_DIR}/kravo.rc)
# windres reads the files the script names but cannot see them: rebuild when they change.
set_property(SOURCE ${PROJECT_BINARY_DIR}/kravo.rc APPEND PROPERTY OBJECT_DEPENDS
             ${KRAVO_ICON} ${KRAVO_MANIFEST})
