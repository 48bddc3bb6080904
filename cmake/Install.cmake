# What `make install` puts where, following the freedesktop layout, and the Debian package made
# of the same files (`make package`). Included by the top CMakeLists.txt once the programs
# exist; TOLLAVEX_INSTALLED_TARGETS lists them.
#
# Every rule belongs to the component `app`. The install test installs that component alone,
# which writes install_manifest_app.txt and so leaves install_manifest.txt, the record of the
# user's own `make install` that `make uninstall` reads, alone.

set(TOLLAVEX_WEBSITE "https://tollavex.example.org" CACHE STRING
  "The app's web site; the AppStream screenshots are published under <site>/screenshots")
set(TOLLAVEX_DESKTOP_DIR ${CMAKE_BINARY_DIR}/desktop)

# Programs in bin/, modules loaded on demand in lib/tollavex/.
install(TARGETS ${TOLLAVEX_INSTALLED_TARGETS} COMPONENT app
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/tollavex)

# The shipped assets: what git holds, the fetched flags and model, the synthesized sounds.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ COMPONENT app
  DESTINATION ${TOLLAVEX_INSTALL_ASSETS_DIR}
  PATTERN "*.actual.png" EXCLUDE)

# The icon, drawn by the code the window uses.
set(TOLLAVEX_ICON_SVG ${TOLLAVEX_DESKTOP_DIR}/${TOLLAVEX_APP_ID}.svg)
set(TOLLAVEX_ICON_PNG ${TOLLAVEX_DESKTOP_DIR}/${TOLLAVEX_APP_ID}.png)
add_custom_command(
  OUTPUT ${TOLLAVEX_ICON_SVG} ${TOLLAVEX_ICON_PNG}
  COMMAND tollavex-icon ${TOLLAVEX_ICON_SVG} ${TOLLAVEX_ICON_PNG} 256
  DEPENDS tollavex-icon
  COMMENT "Drawing the app's icon"
  VERBATIM)
add_custom_target(tollavex-icons ALL DEPENDS ${TOLLAVEX_ICON_SVG} ${TOLLAVEX_ICON_PNG})
install(FILES ${TOLLAVEX_ICON_SVG} COMPONENT app
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${TOLLAVEX_ICON_PNG} COMPONENT app
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

# The launcher entry and the software-centre description.
configure_file(${CMAKE_SOURCE_DIR}/packaging/tollavex.desktop.in
  ${TOLLAVEX_DESKTOP_DIR}/${TOLLAVEX_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/tollavex.metainfo.xml.in
  ${TOLLAVEX_DESKTOP_DIR}/${TOLLAVEX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${TOLLAVEX_DESKTOP_DIR}/${TOLLAVEX_APP_ID}.desktop COMPONENT app
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TOLLAVEX_DESKTOP_DIR}/${TOLLAVEX_APP_ID}.metainfo.xml COMPONENT app
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The Debian package: tollavex_<version>_<arch>.deb, installed under /usr. Its library
# dependencies come from dpkg-shlibdeps over every program and module in it; what the programs
# need without linking it is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tollavex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Tollavex)
set(CPACK_PACKAGE_CONTACT "Tollavex developers <developers@tollavex.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design football player cards and build teams from them")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A card maker for football fans: design collectible player cards, keep them in a
collection, place them on formation boards to build teams and play a draft game.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${TOLLAVEX_WEBSITE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The card and interface fonts, found through fontconfig.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-bebas-neue, fonts-roboto-unhinted, fonts-dejavu-core")
# Links open in the browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
