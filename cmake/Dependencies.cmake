# Every dependency is a system package (see scripts/setup).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(glfw3 3.3 REQUIRED)
find_package(glm REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(assimp REQUIRED)
find_package(Freetype REQUIRED)
find_package(X11 REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(INIREADER REQUIRED IMPORTED_TARGET INIReader)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)

find_program(GLAD_EXECUTABLE glad REQUIRED)

if(VANTOR_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(VANTOR_BUILD_BENCHMARKS)
    find_package(benchmark REQUIRED)
endif()
