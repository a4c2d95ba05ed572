# The reader's portable core, listed once for every build of it: the host's (reader/), the DOS
# and web editions (platform/dos, platform/web) and the real-mode check
# (scripts/realmode-check.sh). main.cpp is the web edition's entry; the host and the DOS edition
# have their own.
set(READER_DIR ${CMAKE_CURRENT_LIST_DIR})
set(READER_CORE_SOURCES text_console.cpp contents_menu.cpp)
list(TRANSFORM READER_CORE_SOURCES PREPEND ${READER_DIR}/)
set(READER_MAIN ${READER_DIR}/main.cpp)

# The rule that compiles the editor's sources in ISSUE_DIR into the generated source OUTPUT with
# ISSUEC (a target or a path), run again whenever a source or issuec changes.
function(add_issue_image output issuec issue_dir)
  file(GLOB sources CONFIGURE_DEPENDS ${issue_dir}/*.txt)
  get_filename_component(outdir ${output} DIRECTORY)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${outdir}
    COMMAND ${issuec} -o ${output} ${issue_dir}
    DEPENDS ${issuec} ${sources}
    COMMENT "Compiling the issue"
    VERBATIM)
endfunction()
