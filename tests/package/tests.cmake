# The desktop entry and the AppStream metadata that the package installs pass their validators.
find_program(VELMORA_APPSTREAMCLI appstreamcli REQUIRED)
find_program(VELMORA_DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
add_test(NAME package_metainfo_is_valid
  COMMAND ${VELMORA_APPSTREAMCLI} validate --no-net --pedantic
    ${PROJECT_SOURCE_DIR}/src/shell/com.orbanet.velmora.metainfo.xml)
add_test(NAME package_desktop_entry_is_valid
  COMMAND ${VELMORA_DESKTOP_FILE_VALIDATE}
    ${PROJECT_SOURCE_DIR}/src/shell/com.orbanet.velmora.desktop)
set_tests_properties(package_metainfo_is_valid package_desktop_entry_is_valid
  PROPERTIES LABELS package)
