# Copies IN to OUT with DOS line ends. The text must be plain ASCII, which is code page 437 too.
cmake_policy(VERSION 3.25)
file(READ ${IN} text)
if(text MATCHES "[^\n\r -~]")
  message(FATAL_ERROR "${IN}: only printable ASCII belongs in a text file on the floppy")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
