# The run-time data tree the game reads from its working directory. It is
# assembled in the build tree from the hand-written files under assets/, the
# font that scripts/setup fetched, and what the asset generator produces.
set(VANTOR_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
set(VANTOR_FONT_CACHE ${CMAKE_SOURCE_DIR}/.cache/fonts)

if(NOT EXISTS ${VANTOR_FONT_CACHE}/Montserrat-Regular.ttf)
    message(FATAL_ERROR "The HUD font is missing from ${VANTOR_FONT_CACHE}: run scripts/setup first")
endif()

add_custom_target(assets ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${VANTOR_ASSET_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VANTOR_ASSET_DIR}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
        ${VANTOR_FONT_CACHE}/Montserrat-Regular.ttf ${VANTOR_FONT_CACHE}/OFL.txt
        ${VANTOR_ASSET_DIR}/fonts/
    COMMENT "Assembling assets/"
    VERBATIM)
