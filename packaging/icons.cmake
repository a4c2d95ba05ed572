# Draws one program's icon at one size with shaperender, from the demo's own routines.
#   cmake -DSHAPERENDER=... -DPROGRAM=issueview|shapeshow -DSIZE=N -DOUT=icon.png -P icons.cmake
# With -DCPP=ON (SIZE up to 128), OUT is instead a C++ source defining windowicon (its colour
# indices, platform/host/sdl_identity.h): the icon a program's window carries.
# Each design is laid out in sixteenths of the icon's side; above 128 it is a smaller design
# scaled up whole (256 is the 128 design doubled, 512 the 128 design four times).
# Colour 0 (black) is left transparent.
set(n ${SIZE})
set(scale 1)
while(n GREATER 128)
  math(EXPR scale "${scale} * 2")
  math(EXPR n "${SIZE} / ${scale}")
endwhile()

# at(VAR K): VAR := K sixteenths of the side, rounded down.
macro(at var k)
  math(EXPR ${var} "${n} * (${k}) / 16")
endmacro()
math(EXPR last "${n} - 1")
math(EXPR thick "(${n} + 15) / 16")  # one sixteenth, at least one pixel

set(calls "")
if(PROGRAM STREQUAL "issueview")
  # The front screen: a blue page between light grey bars, rows of the contents, one highlighted.
  at(top 2)
  at(bottom 14)
  math(EXPR bottom "${bottom} - 1")
  math(EXPR barend "${top} + ${thick} - 1")
  math(EXPR barstart "${bottom} - ${thick} + 1")
  string(APPEND calls "fillrect 0 ${top} ${last} ${bottom} 1\n")
  string(APPEND calls "fillrect 0 ${top} ${last} ${barend} 7\n")
  string(APPEND calls "fillrect 0 ${barstart} ${last} ${bottom} 7\n")
  at(left 3)
  at(right 13)
  math(EXPR right "${right} - 1")
  foreach(row 0 1 2 3)
    at(y "5 + 2 * ${row}")
    math(EXPR yend "${y} + ${thick} - 1")
    set(colour 7)
    if(row EQUAL 1)
      set(colour 14)
    endif()
    string(APPEND calls "fillrect ${left} ${y} ${right} ${yend} ${colour}\n")
  endforeach()
elseif(PROGRAM STREQUAL "shapeshow")
  # A few of the demo's shapes, overlapping: a filled circle, a filled ellipse, an outline and a line.
  at(cx 6)
  at(cy 6)
  at(r 5)
  string(APPEND calls "fillcircle ${cx} ${cy} ${r} 40\n")
  at(ex 10)
  at(ey 11)
  at(rx 5)
  at(ry 3)
  math(EXPR rx "${rx} - 1")
  string(APPEND calls "fillellipse ${ex} ${ey} ${rx} ${ry} 48\n")
  at(ox 11)
  at(oy 4)
  at(orad 3)
  string(APPEND calls "circle ${ox} ${oy} ${orad} 52\n")
  string(APPEND calls "fastline 0 ${last} ${last} 0 44\n")
else()
  message(FATAL_ERROR "no icon for '${PROGRAM}'")
endif()

set(callfile ${OUT}.calls)
file(WRITE ${callfile} "${calls}")
if(CPP)
  set(picture --raw ${OUT}.raw)
else()
  set(picture --png ${OUT} --scale ${scale} --crop ${SIZE}x${SIZE} --transparent)
endif()
execute_process(
  COMMAND ${SHAPERENDER} ${picture}
  INPUT_FILE ${callfile}
  RESULT_VARIABLE status)
file(REMOVE ${callfile})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "shaperender could not draw ${OUT}")
endif()

if(CPP)
  # The top-left SIZE x SIZE of the 320-pixel-wide frame buffer, a row of indices a line.
  file(READ ${OUT}.raw frame HEX)
  file(REMOVE ${OUT}.raw)
  set(source "// Drawn at build time by packaging/icons.cmake: the ${PROGRAM} icon, ${SIZE} x ${SIZE}.\n")
  string(APPEND source "#include <stdint.h>\n\nextern const int windowiconsize = ${SIZE};\n")
  string(APPEND source "extern const uint8_t windowicon[] = {\n")
  math(EXPR rowlast "${SIZE} - 1")
  math(EXPR hexwidth "${SIZE} * 2")
  foreach(y RANGE ${rowlast})
    math(EXPR at "${y} * 640")
    string(SUBSTRING "${frame}" ${at} ${hexwidth} row)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," row "${row}")
    string(APPEND source "    ${row}\n")
  endforeach()
  string(APPEND source "};\n")
  file(WRITE ${OUT} "${source}")
endif()
