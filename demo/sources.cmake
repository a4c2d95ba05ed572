# The demo's portable core, listed once for every build of it: the host's (demo/), the DOS and
# web editions (platform/dos, platform/web) and the real-mode check (scripts/realmode-check.sh).
# main.cpp, the program's entry, stands apart: the tests and tools link the core without it.
set(DEMO_DIR ${CMAKE_CURRENT_LIST_DIR})
set(DEMO_CORE_SOURCES frame_buffer.cpp lines.cpp circles.cpp ellipses.cpp fill_rows.cpp
                      demo_driver.cpp)
list(TRANSFORM DEMO_CORE_SOURCES PREPEND ${DEMO_DIR}/)
set(DEMO_MAIN ${DEMO_DIR}/main.cpp)
