# Installing the game like any other on a Linux desktop: the binary, its built assets, a desktop
# entry, icons in the hicolor sizes, AppStream metadata and a man page; and the Debian package
# made from the same rules (cpack -G DEB).
include(GNUInstallDirs)

set(BRICKSTORM_APP_ID org.example.Brickstorm)
set(BRICKSTORM_DATA_DIR ${CMAKE_INSTALL_DATADIR}/brickstorm)

# The installed binary finds its assets from its own place, whatever the prefix.
file(RELATIVE_PATH BRICKSTORM_ASSETS_FROM_BINARY /${CMAKE_INSTALL_BINDIR} /${BRICKSTORM_DATA_DIR})
target_compile_definitions(brickstorm_app PRIVATE BRICKSTORM_INSTALLED_ASSETS="${BRICKSTORM_ASSETS_FROM_BINARY}")

install(TARGETS brickstorm RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The icons go to the desktop's theme folders below; the build's stamp file stays behind.
install(DIRECTORY ${ASSET_DIR}/ DESTINATION ${BRICKSTORM_DATA_DIR}
        PATTERN icons EXCLUDE PATTERN .stamp EXCLUDE)

set(DESKTOP_DIR ${PROJECT_SOURCE_DIR}/data/desktop)
install(FILES ${DESKTOP_DIR}/${BRICKSTORM_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DESKTOP_DIR}/${BRICKSTORM_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${DESKTOP_DIR}/brickstorm.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(icon ${APP_ICONS})
  string(REGEX MATCH "([0-9]+)\\.png$" size_match ${icon})
  set(size ${CMAKE_MATCH_1})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${BRICKSTORM_APP_ID}.png)
endforeach()

set(CPACK_PACKAGE_NAME brickstorm)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Idle brick-breaker: balls break bricks on their own and every point of damage pays")
set(CPACK_PACKAGE_CONTACT "The Brickstorm developers <brickstorm@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries come from dpkg-shlibdeps; the font is opened by path at run time, so it
# is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
include(CPack)
