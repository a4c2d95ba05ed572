# Real-mode DOS with Debian's clang and lld: 16-bit code for a 386, one EXE per program.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/cross_flags.cmake)
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_ASM_COMPILER clang)
set(CMAKE_C_COMPILER_TARGET i386-unknown-none)
set(CMAKE_CXX_COMPILER_TARGET i386-unknown-none)
set(CMAKE_ASM_COMPILER_TARGET i386-unknown-none)
set(CMAKE_LINKER ld.lld)

set(DOS_FLAGS "-m16 -march=i386 -ffreestanding -fno-pic -fno-stack-protector -fno-asynchronous-unwind-tables -mno-mmx -mno-sse -Os")
set(CMAKE_CXX_FLAGS_INIT "${DOS_FLAGS} -fno-exceptions -fno-rtti -fno-threadsafe-statics")
set(CMAKE_C_FLAGS_INIT "${DOS_FLAGS}")
set(CMAKE_ASM_FLAGS_INIT "-m16")

# Link with our script, then strip the ELF down to the EXE: header and load module as laid out.
# Two commands in a list, not joined by the shell's &&: the Makefile generators run a link rule's
# commands from a script of their own, one a line, with no shell.
set(CMAKE_CXX_LINK_EXECUTABLE
    "<CMAKE_LINKER> -m elf_i386 --no-check-sections --gc-sections <LINK_FLAGS> <OBJECTS> -o <TARGET>.elf"
    "llvm-objcopy -O binary --set-section-flags .data=alloc,load,contents <TARGET>.elf <TARGET>")
