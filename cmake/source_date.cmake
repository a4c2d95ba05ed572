# The release date, worked out here only: whatever carries a date (the manual pages, the package,
# the page's face, the web zip) takes it from here, never from the time of the build.
#   1. SOURCE_DATE_EPOCH, when the caller sets it;
#   2. else the time of the last commit, but only when this tree is the top of its own git
#      repository: a source tarball unpacked inside another repository (a packaging one, say)
#      must not take that repository's dates;
#   3. else cmake/source-date.txt, where git archive writes the commit's time.
# Sets
#   ISSUE_SOURCE_DATE_EPOCH  seconds since 1970, UTC
#   ISSUE_DATE               that day, YYYY-MM-DD in UTC
# Run as a script (cmake -P cmake/source_date.cmake), it prints ISSUE_SOURCE_DATE_EPOCH on
# standard output, for the scripts that date something themselves.
get_filename_component(issue_top ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(ISSUE_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
  if(NOT ISSUE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is '${ISSUE_SOURCE_DATE_EPOCH}', not whole seconds since 1970")
  endif()
else()
  set(ISSUE_SOURCE_DATE_EPOCH "")
  execute_process(COMMAND git rev-parse --show-toplevel WORKING_DIRECTORY ${issue_top}
                  OUTPUT_VARIABLE git_top OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE git_failed ERROR_QUIET)
  if(NOT git_failed)
    file(REAL_PATH "${git_top}" git_top)
    file(REAL_PATH "${issue_top}" real_top)
    if(git_top STREQUAL real_top)
      execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${issue_top}
                      OUTPUT_VARIABLE ISSUE_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                      ERROR_QUIET)
    endif()
  endif()
  if(NOT ISSUE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    file(STRINGS ${issue_top}/cmake/source-date.txt ISSUE_SOURCE_DATE_EPOCH LIMIT_COUNT 1)
  endif()
  if(NOT ISSUE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    # Neither a commit nor a tarball made by git archive: a copy of the files alone.
    message(WARNING "No commit and no date in cmake/source-date.txt: the release is dated 1970-01-01")
    set(ISSUE_SOURCE_DATE_EPOCH 0)
  endif()
endif()
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${ISSUE_SOURCE_DATE_EPOCH})
string(TIMESTAMP ISSUE_DATE "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${ISSUE_SOURCE_DATE_EPOCH})
endif()
