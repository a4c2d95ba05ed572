# Copies IN to OUT with DOS line ends, and @VERSION@ replaced by VERSION when that is given. The
# text must be plain ASCII, which is code page 437 too.
cmake_policy(VERSION 3.25)
file(READ ${IN} text)
if(text MATCHES "[^\n\r -~]")
  message(FATAL_ERROR "${IN}: only printable ASCII belongs in a text file on the floppy")
endif()
if(DEFINED VERSION)
  string(REPLACE "@VERSION@" "${VERSION}" text "${text}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
