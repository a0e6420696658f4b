# `cmake --install build --prefix P` puts the game in P/bin, its assets (with the font and its
# licence) in P/share/vantor-container-climb/assets, and a desktop entry and icon where desktops
# look for them. The game finds its assets from its own directory, so P is chosen at install time.
# Installing and packaging take what the build made; they never start a build of their own.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
install(TARGETS VantorGame RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${VANTOR_ASSET_DIR} DESTINATION ${VANTOR_INSTALL_DATADIR})
install(FILES ${CMAKE_SOURCE_DIR}/Game/${VANTOR_PACKAGE_NAME}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VANTOR_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

# `cpack --config build/CPackConfig.cmake` (or the `package` target) builds a Debian package of
# the same files below /usr; its dependencies are the shared libraries the game links against.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VANTOR_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D game: steer a robot up a tower of shipping containers")
set(CPACK_PACKAGE_DESCRIPTION
    "Collect four packages at the top of a tower of 43 stacked shipping containers. Miss a jump and
the robot drops through the floor and loses one of its three lives.")
set(CPACK_PACKAGE_CONTACT "Vantor developers <vantor@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The OpenGL driver is loaded at run time; Mesa's renders even without a graphics card.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
