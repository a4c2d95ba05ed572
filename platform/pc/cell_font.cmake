# The text cells: one painter (cell_painter.h, header only, in pc_layer's folder) and one font, the
# VGA console fonts of console-setup-linux read at build time by cell_font.py into cells.bin (for
# frontpicture) and the C++ cellfont (pc_cell_font, for the reader's window). Without python3 or
# the fonts there is no font: the window and the reader's screenshot are not made, and the
# configure says so.

set(ISSUE_CONSOLE_FONTS /usr/share/consolefonts CACHE PATH
    "The console fonts of console-setup-linux (the reader's window and screenshot)")
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND AND EXISTS ${ISSUE_CONSOLE_FONTS}/Uni2-VGA16.psf.gz)
  set(ISSUE_CELL_FONT TRUE)
else()
  set(ISSUE_CELL_FONT FALSE)
  message(STATUS "Cell font: not made (no python3 or no console fonts in ${ISSUE_CONSOLE_FONTS}): "
                 "no issueview-window and no reader screenshot")
endif()

if(ISSUE_CELL_FONT)
  add_executable(cp437table ${CMAKE_CURRENT_LIST_DIR}/cp437_table.cpp)
  target_link_libraries(cp437table PRIVATE cp437)
  set_target_properties(cp437table PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
  set(script ${CMAKE_CURRENT_LIST_DIR}/cell_font.py)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/cell_font)
  set(ISSUE_CELLS_BIN ${dir}/cells.bin)
  add_custom_command(
    OUTPUT ${dir}/cells.bin ${dir}/cell_font_data.cpp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND cp437table > ${dir}/cp437.txt
    COMMAND Python3::Interpreter ${script} ${dir}/cp437.txt ${dir}/cells.bin ${ISSUE_CONSOLE_FONTS}
    COMMAND Python3::Interpreter ${script} ${dir}/cp437.txt ${dir}/cell_font_data.cpp
            ${ISSUE_CONSOLE_FONTS}
    DEPENDS cp437table ${script}
    COMMENT "Reading the text cells from the console fonts"
    VERBATIM)
  add_custom_target(pc_cells_bin DEPENDS ${dir}/cells.bin)
  add_library(pc_cell_font STATIC ${dir}/cell_font_data.cpp)
  # The two targets share the one command. Makefiles give each target its own copy of it, and two
  # copies at once write cp437.txt while the other reads it: the library waits for the target.
  add_dependencies(pc_cell_font pc_cells_bin)
  target_link_libraries(pc_cell_font PUBLIC pc_layer)
endif()
