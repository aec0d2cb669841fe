# Installs the build at BUILD_DIR into PREFIX (emptied first) and checks the
# result: the program, the desktop entry and AppStream metadata where the
# desktop looks for them, the icons in the hicolor theme under the name the
# desktop entry gives, and the user guide where the help viewer looks for it
# from the installed program (<prefix>/bin/../share/kassando/help), with
# every page, style sheet and picture the guide refers to; and the manual
# page in English and in French.
cmake_minimum_required(VERSION 3.25)

foreach(var BUILD_DIR PREFIX)
    if(NOT ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
set(config_args)
if(CONFIG)
    set(config_args --config "${CONFIG}")
endif()
execute_process(
    COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" ${config_args}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

set(failures)
macro(expect_file path)
    if(NOT EXISTS "${PREFIX}/${path}" OR IS_DIRECTORY "${PREFIX}/${path}")
        list(APPEND failures "missing: ${path}")
    endif()
endmacro()

set(app_id org.kassando.Kassando)
expect_file(bin/kassando)
expect_file(share/applications/${app_id}.desktop)
expect_file(share/metainfo/${app_id}.metainfo.xml)
expect_file(share/icons/hicolor/32x32/apps/${app_id}.png)
expect_file(share/icons/hicolor/scalable/apps/${app_id}.svg)
expect_file(share/kassando/help/Kassando.html)
expect_file(share/man/man1/kassando.1)
expect_file(share/man/fr/man1/kassando.1)

if(EXISTS "${PREFIX}/bin/kassando" AND NOT IS_DIRECTORY "${PREFIX}/bin/kassando")
    execute_process(COMMAND test -x "${PREFIX}/bin/kassando" RESULT_VARIABLE not_executable)
    if(not_executable)
        list(APPEND failures "bin/kassando is not executable")
    endif()
endif()

# The desktop entry starts the installed program and names the installed icon.
set(desktop "${PREFIX}/share/applications/${app_id}.desktop")
if(EXISTS "${desktop}")
    file(STRINGS "${desktop}" exec_lines REGEX "^Exec=")
    if(NOT exec_lines MATCHES "^Exec=kassando( |$)")
        list(APPEND failures "the desktop entry does not start kassando: ${exec_lines}")
    endif()
    file(STRINGS "${desktop}" icon_lines REGEX "^Icon=")
    if(NOT icon_lines STREQUAL "Icon=${app_id}")
        list(APPEND failures "the desktop entry's icon is not ${app_id}: ${icon_lines}")
    endif()
endif()

# The 32 x 32 icon really is 32 x 32 (PNG header: width and height at 16..23).
set(icon "${PREFIX}/share/icons/hicolor/32x32/apps/${app_id}.png")
if(EXISTS "${icon}")
    file(READ "${icon}" header LIMIT 24 HEX)
    if(NOT header STREQUAL "89504e470d0a1a0a0000000d494844520000002000000020")
        list(APPEND failures "the 32x32 icon is not a 32 x 32 PNG (${header})")
    endif()
endif()

# Every page, style sheet and picture the installed guide refers to is
# installed beside it; the pages are followed from the contents page.
set(help "${PREFIX}/share/kassando/help")
set(to_visit Kassando.html)
set(visited)
while(to_visit)
    list(POP_FRONT to_visit page)
    list(APPEND visited "${page}")
    if(NOT EXISTS "${help}/${page}")
        continue()
    endif()
    file(READ "${help}/${page}" html)
    string(REGEX MATCHALL "(href|src)=\"[^\"#]+" references "${html}")
    foreach(reference IN LISTS references)
        string(REGEX REPLACE "^(href|src)=\"" "" target "${reference}")
        if(NOT EXISTS "${help}/${target}")
            list(APPEND failures "share/kassando/help/${page} refers to ${target}, which is not installed")
        elseif(target MATCHES "\\.html$" AND NOT target IN_LIST visited AND NOT target IN_LIST to_visit)
            list(APPEND to_visit "${target}")
        endif()
    endforeach()
endwhile()

# The installed desktop entry still validates, and the installed tree as a
# whole (metadata, desktop entry and icon together) satisfies AppStream.
if(DESKTOP_FILE_VALIDATE AND EXISTS "${desktop}")
    execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${desktop}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        list(APPEND failures "desktop-file-validate on the installed entry: ${output}")
    endif()
endif()
if(APPSTREAMCLI)
    execute_process(COMMAND "${APPSTREAMCLI}" validate-tree --no-net "${PREFIX}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        list(APPEND failures "appstreamcli validate-tree: ${output}")
    endif()
endif()

if(failures)
    list(JOIN failures "\n  " report)
    message(FATAL_ERROR "The installed tree in ${PREFIX} is incomplete:\n  ${report}")
endif()
list(LENGTH visited pages)
message(STATUS "Installed tree complete: program, desktop entry, metadata, icons, ${pages} help pages")
