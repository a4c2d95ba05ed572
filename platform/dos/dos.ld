/* One real-mode EXE: a 32-byte MZ header without relocations, then the load module. The load
 * module starts at offset 0 of our one segment: code, read-only data, data, the zero-filled data
 * and the stack, all within 64 KiB; after them, in paragraphs of their own, the issue image
 * (the reader only), reached by segment arithmetic. Addresses are offsets from the start of the
 * load module, so the image's address is its distance from that start. */
OUTPUT_FORMAT("elf32-i386")
ENTRY(_start)

STACK_SIZE = 0x2000;
HEADER_SIZE = 32;

SECTIONS
{
  .header 0 : AT(0)
  {
    SHORT(0x5A4D)                             /* "MZ" */
    SHORT(_file_size % 512)                   /* bytes in the last page */
    SHORT((_file_size + 511) / 512)           /* pages of 512 bytes */
    SHORT(0)                                  /* relocations */
    SHORT(HEADER_SIZE / 16)                   /* header paragraphs */
    SHORT(_min_alloc)                         /* extra paragraphs needed: the stack */
    SHORT(0xFFFF)                             /* extra paragraphs wanted */
    SHORT(0)                                  /* SS, relative to the load segment */
    SHORT(_stack_top)                         /* SP */
    SHORT(0)                                  /* checksum */
    SHORT(_start)                             /* IP */
    SHORT(0)                                  /* CS, relative to the load segment */
    SHORT(0x1C)                               /* relocation table offset */
    SHORT(0)                                  /* overlay */
    . = HEADER_SIZE;
  }

  .text 0 : AT(HEADER_SIZE)
  {
    *(.text.start)
    *(.text .text.*)
  }
  .rodata : { *(.rodata .rodata.*) }
  .data :
  {
    *(.data .data.*)
    /* Zero-filled data goes into the file: the image follows in memory, so nothing may lie
     * past the end of the segment's part of the file. (When no object has initialised data the
     * linker still calls this section zero-filled; the objcopy step writes it out regardless.) */
    *(.bss .bss.*)
    *(COMMON)
    . = ALIGN(16);
  }
  _data_end = .;
  /* The stack is not stored: past the end of the file it comes from the header's minimum
   * allocation. In front of the issue image its bytes are in the file anyway. */
  .stack (NOLOAD) :
  {
    _stack_bottom = .;
    . += STACK_SIZE;
    _stack_top = .;
  }
  _segment_end = .;

  .issueimage ALIGN(16) : AT(HEADER_SIZE + ALIGN(_segment_end, 16))
  {
    *(.issueimage)
  }
  _load_end = SIZEOF(.issueimage) ? . : _data_end;
  _file_size = HEADER_SIZE + _load_end;
  /* Paragraphs DOS must give us past the load module: the stack, when it lies past the file. */
  _min_alloc = _segment_end > _load_end ? (_segment_end - _load_end + 15) / 16 : 0;

  /* Nothing may need running before main: the core has no static constructors. */
  .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }

  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) }
}

ASSERT(SIZEOF(.init_array) == 0, "static constructors are not run in this program")
ASSERT(_segment_end <= 0x10000, "code, data and stack exceed one 64 KiB segment")
ASSERT(_stack_top - 2 <= 0xFFFF, "the stack must lie inside the segment")
ASSERT(_file_size <= 0x7FFFF, "the EXE is larger than DOS can load from its header")
ASSERT(SIZEOF(.issueimage) == 0 || ADDR(.issueimage) % 16 == 0, "the issue image must start on a paragraph")
