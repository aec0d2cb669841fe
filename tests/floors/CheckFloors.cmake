# Checks the includes of every floor's sources against the floors' links:
#   cmake -DSOURCE_DIR=<project> -DFLOOR_TABLE=<FloorTable.cmake> -P CheckFloors.cmake
# The table (written at configure time, see CMakeLists.txt beside this file)
# gives each floor target its folder (floor_<target>), its direct links
# (links_<target>) and the Qt modules it links itself (qt_<target>). A floor
# may include its own headers and those of every floor it reaches through its
# links; any other include of a floor's header, any loop between floors, and
# a Qt module above Qt Core under the money rules fail the test.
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

list(LENGTH floors floor_count)
if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "Links and includes that cross the floors:\n  ${text}")
endif()
message(STATUS "${floor_count} floors, every include runs down a link")
