# The Debian package takes its version from debian/changelog, the program
# from project(VERSION). The newest changelog entry must name this version
# as its upstream part ("kassando (1.1-1) ..." for 1.1), or the
# configuration stops: a release bumps both or neither.
set(kassando_changelog "${PROJECT_SOURCE_DIR}/debian/changelog")
if(EXISTS "${kassando_changelog}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${kassando_changelog}")
    file(STRINGS "${kassando_changelog}" kassando_newest LIMIT_COUNT 1)
    # name (epoch:upstream-revision) distribution; urgency=...
    if(NOT kassando_newest MATCHES "^[a-z0-9][a-z0-9.+-]* \\(([0-9]+:)?([^ ()]+)-[^ ()-]+\\) ")
        message(FATAL_ERROR "debian/changelog: no version in its first line: ${kassando_newest}")
    endif()
    if(NOT CMAKE_MATCH_2 STREQUAL PROJECT_VERSION)
        message(FATAL_ERROR "debian/changelog names version ${CMAKE_MATCH_2} but the project is "
                            "${PROJECT_VERSION}: add a changelog entry for ${PROJECT_VERSION} "
                            "(dch -v ${PROJECT_VERSION}-1) or mend project(VERSION).")
    endif()
endif()
