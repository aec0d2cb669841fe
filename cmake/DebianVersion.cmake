# The Debian package takes its version from debian/changelog, the program
# from project(VERSION). The newest changelog entry must name this version
# as its upstream part ("kassando (1.1-1) ..." for 1.1), or the
# configuration stops: a release bumps both or neither.
#
# The same entry dates the release: KASSANDO_RELEASE_DATE (YYYY-MM-DD) is
# the day of its signature line, which the manual pages and the AppStream
# metadata print, so that a rebuild makes the same files.
set(kassando_changelog "${PROJECT_SOURCE_DIR}/debian/changelog")
if(NOT EXISTS "${kassando_changelog}")
    message(FATAL_ERROR "debian/changelog is missing: it gives the release's version and date.")
endif()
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

# The newest entry's signature: " -- Name <address>  Wed, 16 Dec 2026 05:30:00 +0000".
file(STRINGS "${kassando_changelog}" kassando_signature REGEX "^ -- " LIMIT_COUNT 1)
if(NOT kassando_signature MATCHES ">  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "debian/changelog: no date in the newest entry's signature: ${kassando_signature}")
endif()
set(kassando_day "${CMAKE_MATCH_1}")
set(kassando_year "${CMAKE_MATCH_3}")
set(kassando_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND kassando_months "${CMAKE_MATCH_2}" kassando_month)
if(kassando_month LESS 0)
    message(FATAL_ERROR "debian/changelog: no month named ${CMAKE_MATCH_2}: ${kassando_signature}")
endif()
math(EXPR kassando_month "${kassando_month} + 1")
string(LENGTH "${kassando_day}" kassando_length)
if(kassando_length EQUAL 1)
    set(kassando_day "0${kassando_day}")
endif()
if(kassando_month LESS 10)
    set(kassando_month "0${kassando_month}")
endif()
set(KASSANDO_RELEASE_DATE "${kassando_year}-${kassando_month}-${kassando_day}")
