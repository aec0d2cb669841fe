# The program for 64-bit Windows, cross-built on Debian against the static Qt
# that scripts/windows-qt.sh builds (the toolchain file is
# cmake/windows/mingw-w64.cmake; the "windows" preset sets both up).
#
# - Every program is one static executable: Qt and its plugins, the C and
#   C++ run-times and libgcc are linked in (-static), so nothing but the
#   system's own DLLs is needed beside it.
# - The build folder is laid out as an installation: the programs (the
#   program and the test suites) at its top, the user guide in help\ and the
#   window font in fonts\ beside them.
# - Tools that run during the build (the picture embedder, the icon writer)
#   come from a build for this machine, named by KASSANDO_HOST_TOOLS.
# - ctest runs the suites under Wine (tests/windows/wine-run.sh).
set(KASSANDO_WINDOWS_QT "" CACHE PATH "The static Qt for Windows (scripts/windows-qt.sh prints its folder)")
if(NOT EXISTS "${KASSANDO_WINDOWS_QT}/.complete")
    message(FATAL_ERROR "KASSANDO_WINDOWS_QT must name a finished build of scripts/windows-qt.sh "
        "(now: '${KASSANDO_WINDOWS_QT}')")
endif()
set(KASSANDO_HOST_TOOLS "" CACHE PATH "A build of this project for the build machine, for its build tools")

list(APPEND CMAKE_FIND_ROOT_PATH "${KASSANDO_WINDOWS_QT}")
list(PREPEND CMAKE_PREFIX_PATH "${KASSANDO_WINDOWS_QT}")
# The host's Qt runs moc, rcc and uic for the Windows build.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
enable_language(RC) # the program's icon and version
set(CMAKE_CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/tests/windows/wine-run.sh")
