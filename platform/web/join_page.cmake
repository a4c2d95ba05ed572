# Joins the page's script files (platform/web/page/, in the order given) into one script, page.js,
# one closure around them all, so that the page loads a single plain script, from file:// too.
#   cmake -DOUT=build-web/page.js -DDIR=platform/web/page "-DPARTS=common.js;keys.js;..." -P join_page.cmake
# Each part is marked by its file's name, so that a line of page.js can be found in its source.
if(NOT OUT OR NOT DIR OR NOT PARTS)
  message(FATAL_ERROR "usage: cmake -DOUT=FILE -DDIR=FOLDER -DPARTS=a.js;b.js -P join_page.cmake")
endif()
set(text "// The page's script, joined at build time from platform/web/page/ (common.js there says what\n")
string(APPEND text "// each part holds). Not edited here.\n(function () {\n\"use strict\";\n")
foreach(part ${PARTS})
  file(READ ${DIR}/${part} body)
  string(APPEND text "\n// ---- page/${part}\n\n${body}")
endforeach()
string(APPEND text "})();\n")
file(WRITE ${OUT}.tmp "${text}")
file(RENAME ${OUT}.tmp ${OUT})
