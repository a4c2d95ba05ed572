# Writes OUT: the bytes STARTER.COM prints, the contest's reference output that entrants compare
# with FC /B. Row r (0 to 31) puts a star in column x where x AND (31 - r) is zero and a space
# elsewhere, 32 columns, then CR LF: 1088 bytes. The DOS tests run STARTER.COM and compare.
cmake_policy(VERSION 3.25)
set(text "")
foreach(r RANGE 31)
  math(EXPR y "31 - ${r}")
  foreach(x RANGE 31)
    math(EXPR cell "${x} & ${y}")
    if(cell EQUAL 0)
      string(APPEND text "*")
    else()
      string(APPEND text " ")
    endif()
  endforeach()
  string(APPEND text "\r\n")
endforeach()
file(WRITE ${OUT} "${text}")
