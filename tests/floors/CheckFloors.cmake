# Checks the includes of every floor's sources against the floors' links,
# and the README's table of the floors against the links:
#   cmake -DSOURCE_DIR=<project> -DFLOOR_TABLE=<FloorTable.cmake> -P CheckFloors.cmake
# The table (written at configure time, see CMakeLists.txt beside this file)
# gives each floor target its folder (floor_<target>), its direct links
# (links_<target>) and the Qt modules it links itself (qt_<target>). A floor
# may include its own headers and those of every floor it reaches through its
# links; any other include of a floor's header, any loop between floors, and
# a Qt module above Qt Core under the money rules fail the test. Each floor's
# number is worked out from the links (1 for a floor that links none, else
# one more than the highest it links), and the README's layout table must
# show every floor of the program with that number, its target and its
# direct links.
cmake_minimum_required(VERSION 3.25)
include("${FLOOR_TABLE}")

# The floors each floor reaches through its links, itself included.
foreach(floor IN LISTS floors)
    set(reach ${floor})
    set(pending ${links_${floor}})
    while(pending)
        list(POP_FRONT pending next)
        if(next IN_LIST floors AND NOT next IN_LIST reach)
            list(APPEND reach ${next})
            list(APPEND pending ${links_${next}})
        endif()
    endwhile()
    set(reach_${floor} ${reach})
endforeach()

set(failures "")
foreach(floor IN LISTS floors)
    foreach(other IN LISTS reach_${floor})
        if(NOT other STREQUAL floor AND floor IN_LIST reach_${other})
            list(APPEND failures "loop: ${floor} and ${other} link each other")
        endif()
    endforeach()
endforeach()

# The floor whose folder holds a header: the one with the longest matching
# folder (controls/graphics/TPen.h is in controls/graphics, not controls).
function(floor_of header out)
    get_filename_component(folder "${header}" DIRECTORY)
    set(found "")
    foreach(floor IN LISTS floors)
        if(floor_${floor} STREQUAL folder)
            set(found ${floor})
        endif()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

foreach(floor IN LISTS floors)
    file(GLOB sources LIST_DIRECTORIES false
        "${SOURCE_DIR}/${floor_${floor}}/*.h" "${SOURCE_DIR}/${floor_${floor}}/*.cpp"
        "${SOURCE_DIR}/${floor_${floor}}/*.h.in")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
            floor_of("${header}" owner)
            if(owner AND NOT owner IN_LIST reach_${floor})
                file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
                list(APPEND failures
                    "${name} (${floor}) includes ${header} of ${owner}, which ${floor} does not link")
            endif()
        endforeach()
    endforeach()
endforeach()

# The money rules stand on Qt Core alone: nothing they reach links a Qt
# module above it. The closing's rules stand on the number floor.
set(core_only kassando_base kassando_numbers kassando_closing)
foreach(floor IN LISTS core_only)
    foreach(below IN LISTS reach_${floor})
        foreach(qt IN LISTS qt_${below})
            if(NOT qt STREQUAL "Qt6::Core")
                list(APPEND failures "${floor} reaches ${qt} through ${below}: it stands on Qt Core alone")
            endif()
        endforeach()
    endforeach()
endforeach()
if(NOT kassando_numbers IN_LIST reach_kassando_closing)
    list(APPEND failures "kassando_closing does not stand on kassando_numbers")
endif()

# ---- The floors' numbers ------------------------------------------------------
# Loops are reported above; a pass per floor settles every number without them.
set(own_links "")
foreach(floor IN LISTS floors)
    set(level_${floor} 1)
    set(own_${floor} "")
    foreach(link IN LISTS links_${floor})
        if(link IN_LIST floors AND NOT link IN_LIST own_${floor})
            list(APPEND own_${floor} ${link})
        endif()
    endforeach()
endforeach()
if(NOT failures)
    foreach(pass IN LISTS floors)
        foreach(floor IN LISTS floors)
            foreach(link IN LISTS own_${floor})
                math(EXPR above "${level_${link}} + 1")
                if(above GREATER level_${floor})
                    set(level_${floor} ${above})
                endif()
            endforeach()
        endforeach()
    endforeach()
endif()

# A floor as the README's links column names it: its target's last word
# (kassando_platform_dialogs is "dialogs").
function(short_name target out)
    string(REGEX REPLACE "^.*_" "" name "${target}")
    set(${out} "${name}" PARENT_SCOPE)
endfunction()

# ---- The README's table ----------------------------------------------------------
# Rows: | floor | `folder/` | `target` ... | what | links |
file(STRINGS "${SOURCE_DIR}/README.md" readme_lines ENCODING UTF-8)
set(in_layout FALSE)
set(shown "")
set(previous_level 0)
foreach(line IN LISTS readme_lines)
    if(line MATCHES "^## ")
        if(line STREQUAL "## Layout")
            set(in_layout TRUE)
        else()
            set(in_layout FALSE)
        endif()
        continue()
    endif()
    if(NOT in_layout OR NOT line MATCHES "^\\| ([0-9]+) \\| `([^`]+)/` \\| `([^`]+)`[^|]*\\|[^|]*\\| ([^|]*) \\|$")
        continue()
    endif()
    set(row_level ${CMAKE_MATCH_1})
    set(row_folder "${CMAKE_MATCH_2}")
    set(row_target "${CMAKE_MATCH_3}")
    string(REPLACE ", " ";" row_links "${CMAKE_MATCH_4}")
    list(FILTER row_links EXCLUDE REGEX "^Qt ")
    if(NOT row_target IN_LIST floors)
        list(APPEND failures "README.md: the layout table names ${row_target}, which is no floor")
        continue()
    endif()
    list(APPEND shown ${row_target})
    if(NOT floor_${row_target} STREQUAL row_folder)
        list(APPEND failures "README.md: ${row_target} is in ${floor_${row_target}}/, not ${row_folder}/")
    endif()
    if(NOT row_level EQUAL level_${row_target})
        list(APPEND failures
            "README.md: ${row_folder}/ is floor ${level_${row_target}} by its links, not ${row_level}")
    endif()
    if(row_level LESS previous_level)
        list(APPEND failures "README.md: ${row_folder}/ (floor ${row_level}) comes after a higher floor")
    endif()
    set(previous_level ${row_level})
    set(expected_links "")
    foreach(link IN LISTS own_${row_target})
        short_name(${link} name)
        list(APPEND expected_links ${name})
    endforeach()
    list(SORT expected_links)
    list(SORT row_links)
    if(NOT expected_links STREQUAL row_links)
        list(JOIN expected_links ", " want)
        list(JOIN row_links ", " have)
        list(APPEND failures "README.md: ${row_folder}/ links ${want}, not ${have} (Qt left aside)")
    endif()
endforeach()
foreach(floor IN LISTS floors)
    if(NOT floor_${floor} MATCHES "^tests/" AND NOT floor IN_LIST shown)
        list(APPEND failures "README.md: the layout table lacks ${floor} (${floor_${floor}}/)")
    endif()
endforeach()

list(LENGTH floors floor_count)
if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "Links and includes that cross the floors:\n  ${text}")
endif()
message(STATUS "${floor_count} floors, every include runs down a link, the README shows each one's floor")
