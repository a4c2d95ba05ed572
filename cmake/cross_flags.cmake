# Read before the first project() of a cross build (the DOS edition's toolchain file, the web
# edition's CMakeLists.txt). CMake seeds every compiler's and linker's flags from CFLAGS, CXXFLAGS,
# ASMFLAGS and LDFLAGS in the environment when it first configures a tree, and a distribution's
# build exports its host's flags there (hardening: -fstack-protector-strong, -Wl,-z,relro, ...),
# which neither real mode nor WebAssembly has. A cross build uses its own flags only, so it
# forgets them (CPPFLAGS too, for any command of the build that would read it); the host build
# keeps them.
foreach(variable CFLAGS CXXFLAGS CPPFLAGS ASMFLAGS LDFLAGS)
  unset(ENV{${variable}})
endforeach()
