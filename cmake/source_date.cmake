# The release date: SOURCE_DATE_EPOCH when the caller sets it, else the time of the last commit
# (in a source tarball, the time git archive wrote into cmake/source-date.txt). Whatever carries a
# date (the manual pages, the package, the floppy's files, the page's face) takes it from here,
# never from the time of the build.
#   ISSUE_SOURCE_DATE_EPOCH  seconds since 1970, UTC
#   ISSUE_DATE               that day, YYYY-MM-DD in UTC
get_filename_component(issue_top ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ISSUE_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${issue_top}
                  OUTPUT_VARIABLE ISSUE_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET)
  if(NOT ISSUE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    file(STRINGS ${issue_top}/cmake/source-date.txt ISSUE_SOURCE_DATE_EPOCH LIMIT_COUNT 1)
  endif()
  if(NOT ISSUE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    set(ISSUE_SOURCE_DATE_EPOCH 0)
  endif()
endif()
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${ISSUE_SOURCE_DATE_EPOCH})
string(TIMESTAMP ISSUE_DATE "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
