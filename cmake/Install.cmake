# `cmake --install build --prefix P` puts the game in P/games, its assets (with the font and its
# licence) in P/share/vantor-container-climb/assets, and a desktop entry and icon where desktops
# look for them. The game finds its assets from its own directory, so P is chosen at install time.
# Installing and packaging take what the build made; they never start a build of their own.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
install(TARGETS VantorGame RUNTIME DESTINATION ${VANTOR_INSTALL_BINDIR})
install(DIRECTORY ${VANTOR_ASSET_DIR} DESTINATION ${VANTOR_INSTALL_DATADIR})
install(FILES ${CMAKE_SOURCE_DIR}/Game/${VANTOR_PACKAGE_NAME}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VANTOR_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

# The package's papers: the copyright file in Debian's machine-readable format, with the font's
# licence as set-up fetched it; the changelog and the manual page Debian asks of every package and
# command; and the AppStream description that software centres list the game by.
# The game has no address on the web or for mail yet: its contact, AppStream id and the address of
# its screenshots (docs/'s pictures) stand in the domain reserved for examples until it has.
set(VANTOR_CONTACT "Vantor developers <vantor@example.org>")
set(VANTOR_APPSTREAM_ID org.example.vantor.ContainerClimb)
set(VANTOR_SCREENSHOT_URL "https://vantor.example.org/screenshots"
    CACHE STRING "Where the pictures in docs/ are published, for software centres")
set(VANTOR_DOC_DIR ${CMAKE_BINARY_DIR}/package-doc)

file(READ ${VANTOR_FONT_CACHE}/OFL.txt font_licence)
string(REGEX MATCHALL "Copyright [0-9][^\n]*" font_copyright "${font_licence}")
string(REPLACE "Copyright " "" font_copyright "${font_copyright}")
string(REPLACE ";" "\n " VANTOR_FONT_COPYRIGHT "${font_copyright}")
# A licence text in the copyright file: every line indented by one space, empty ones a lone dot.
string(REGEX REPLACE "[ \t\r]+\n" "\n" font_licence "${font_licence}")
string(STRIP "${font_licence}" font_licence)
string(REPLACE "\n" "\n " font_licence " ${font_licence}")
string(REPLACE "\n \n" "\n .\n" font_licence "${font_licence}")
string(REPLACE "\n \n" "\n .\n" VANTOR_FONT_LICENCE "${font_licence}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VANTOR_FONT_CACHE}/OFL.txt)

configure_file(${CMAKE_SOURCE_DIR}/Game/copyright.in ${VANTOR_DOC_DIR}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/Game/changelog.in ${VANTOR_DOC_DIR}/changelog @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/Game/metainfo.xml.in ${VANTOR_DOC_DIR}/${VANTOR_APPSTREAM_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/Game/VantorGame.6 ${VANTOR_DOC_DIR}/VantorGame.6 COPYONLY)
# Compressed as Debian wants them: at the highest level, without a name or time stamp in the header.
foreach(file changelog VantorGame.6)
    execute_process(COMMAND gzip -9 -n -c ${VANTOR_DOC_DIR}/${file} OUTPUT_FILE ${VANTOR_DOC_DIR}/${file}.gz
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()

install(FILES ${VANTOR_DOC_DIR}/copyright ${VANTOR_DOC_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${VANTOR_PACKAGE_NAME})
install(FILES ${VANTOR_DOC_DIR}/VantorGame.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${VANTOR_DOC_DIR}/${VANTOR_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# `cpack --config build/CPackConfig.cmake` (or the `package` target) builds a Debian package of
# the same files below /usr; its dependencies are the shared libraries the game links against.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VANTOR_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D game: steer a robot up a tower of shipping containers")
set(CPACK_PACKAGE_DESCRIPTION
    "Collect four packages at the top of a tower of 43 stacked shipping
containers. Miss a jump and the robot drops through the floor and loses one
of its three lives.")
set(CPACK_PACKAGE_CONTACT ${VANTOR_CONTACT})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The OpenGL driver is loaded at run time; Mesa's renders even without a graphics card.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
