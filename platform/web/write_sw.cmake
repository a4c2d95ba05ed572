# Writes the service worker (sw.js) from its template: the files it keeps, and its version, the
# release and a digest of those files' bytes, so that any change to the page makes a new one.
#   cmake -DDIR=build-web -DTEMPLATE=sw.js.in -DOUT=sw.js -DRELEASE=1.1.0 "-DFILES=a;b" -P write_sw.cmake
set(digests "")
set(names "\"./\"")
foreach(f ${FILES})
  file(SHA256 ${DIR}/${f} one)
  string(APPEND digests "${f} ${one}\n")
  string(APPEND names ", \"${f}\"")
endforeach()
string(SHA256 all "${digests}")
string(SUBSTRING ${all} 0 16 all)
set(PAGE_VERSION "${RELEASE}-${all}")
set(PAGE_CACHED "[${names}]")
configure_file(${TEMPLATE} ${OUT}.part @ONLY)
file(RENAME ${OUT}.part ${OUT})
