# The OpenGL 4.3 core loader is generated at build time by Debian's glad 2
# generator from the Khronos registry files it ships, so nothing generated is
# committed.
set(GLAD_DIR ${CMAKE_BINARY_DIR}/glad)
add_custom_command(
    OUTPUT ${GLAD_DIR}/src/gl.c ${GLAD_DIR}/include/glad/gl.h
    COMMAND ${GLAD_EXECUTABLE} --api gl:core=4.3 --out-path ${GLAD_DIR} --reproducible --quiet c
    COMMENT "Generating the OpenGL 4.3 core loader"
    VERBATIM)
add_library(glad STATIC ${GLAD_DIR}/src/gl.c)
target_include_directories(glad SYSTEM PUBLIC ${GLAD_DIR}/include)
set_target_properties(glad PROPERTIES POSITION_INDEPENDENT_CODE ON)
