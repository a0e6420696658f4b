# The run-time data tree the game reads, beside its executable. It is
# assembled in the build tree from the hand-written files under assets/, the
# font that scripts/setup fetched, and what the asset generator produces.
set(VANTOR_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
# The desktop icon, made by the same generator; it is installed, not read by the game.
set(VANTOR_ICON ${CMAKE_BINARY_DIR}/icon/${VANTOR_PACKAGE_NAME}.png)
set(VANTOR_FONT_CACHE ${CMAKE_SOURCE_DIR}/.cache/fonts)

if(NOT EXISTS ${VANTOR_FONT_CACHE}/Montserrat-Regular.ttf)
    message(FATAL_ERROR "The HUD font is missing from ${VANTOR_FONT_CACHE}: run scripts/setup first")
endif()

# Models, textures and the icon come from tools/ (AssetGenerator); they are
# build outputs, regenerated whenever the generator changes.
set(VANTOR_GENERATED_STAMP ${CMAKE_BINARY_DIR}/generated-assets.stamp)
add_custom_command(
    OUTPUT ${VANTOR_GENERATED_STAMP}
    COMMAND $<TARGET_FILE:AssetGenerator> ${VANTOR_ASSET_DIR} ${VANTOR_ICON}
    COMMAND ${CMAKE_COMMAND} -E touch ${VANTOR_GENERATED_STAMP}
    DEPENDS AssetGenerator
    COMMENT "Generating models, textures and the icon"
    VERBATIM)

add_custom_target(assets ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${VANTOR_ASSET_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VANTOR_ASSET_DIR}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
        ${VANTOR_FONT_CACHE}/Montserrat-Regular.ttf ${VANTOR_FONT_CACHE}/OFL.txt
        ${VANTOR_ASSET_DIR}/fonts/
    DEPENDS ${VANTOR_GENERATED_STAMP}
    COMMENT "Assembling assets/"
    VERBATIM)
