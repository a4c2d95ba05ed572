# Writes the cores' sources to standard output, one path a line, from the lists the builds use:
#   cmake -P scripts/core-sources.cmake
get_filename_component(top ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
include(${top}/reader/sources.cmake)
include(${top}/demo/sources.cmake)
string(JOIN "\n" paths ${READER_CORE_SOURCES} ${READER_MAIN} ${DEMO_CORE_SOURCES} ${DEMO_MAIN})
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${paths}")
