# The Debian package: everything that `cmake --install` puts under the prefix, with the shared
# library dependencies computed by dpkg-shlibdeps from the installed executables.
include(GNUInstallDirs)

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR Orbanet)
set(CPACK_PACKAGE_CONTACT "Orbanet <velmora@orbanet.eu>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Local emergency remote control for Shelly relays and plugs")
set(CPACK_PACKAGE_DESCRIPTION
  "Velmora finds Shelly relays and plugs on the local network, shows each switch channel with its
state and switches it directly over the device's own HTTP interface, with no cloud and no hub.
Devices are kept in named projects whose channels get a name, a room and a category.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${HOMEPAGE_URL})
set(CPACK_PACKAGE_INSTALL_DIRECTORY velmora)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# The desktop keyring keeps device passwords; without a Secret Service the program still works.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | kwalletmanager")
include(CPack)
