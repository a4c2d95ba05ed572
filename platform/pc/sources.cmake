# The PC layer: what every edition shares of the PC itself, below the editions and above nothing
# but the cores' records. Listed once for every build of it: the host's (platform/pc/
# CMakeLists.txt) and the web edition's (platform/web/CMakeLists.txt). The DOS edition has the PC.
set(PC_DIR ${CMAKE_CURRENT_LIST_DIR})
set(PC_LAYER_SOURCES palette.cpp scan_codes.cpp)
list(TRANSFORM PC_LAYER_SOURCES PREPEND ${PC_DIR}/)
