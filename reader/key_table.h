// The keys of the PC keyboard by name: the word the BIOS keyboard read returns for each (scan code
// high, character code low) and what the reader does with it on the contents menu and in a
// section. This one table gives the reader its KeyCode constants (text_console.h), the terminal
// decoder and its tests their expectations, issueview's --help and manual page their key lists
// and the web page its key values and key bar (platform/web/page_tables.cpp).
//
// A row is ISSUE_KEY(name, word, menu, section, label):
//   name     the key's name, also the KeyCode constant Key<name>;
//   word     its BIOS word without Shift, Ctrl or Alt (F11 and F12 as the enhanced keyboard
//            read gives them: the reader's read on DOS never returns them);
//   menu     what it does on the contents menu, as the help texts say it ("" = ignored there);
//   section  what it does in a section ("" = ignored there);
//   label    the text of its button on the page's key bar (UTF-8).
// A key that both columns leave empty is one the reader ignores: it is listed so that the terminal
// and the page deliver it as the PC would and the tests see it ignored.
//
// A new key is its row here, its handling in contents_menu.cpp and its test there. The rows are
// one a line, in this form: the manual page's key list is read from them by CMake.
//
// The page gets the table as
//   var ReaderKeys = [{name: "Up", word: 0x4800, action: {menu: "...", section: "..."},
//                      label: "\u2191"}, ...];
// in this order, with action null for a key the reader ignores.
#pragma once

// clang-format off
#define ISSUE_KEYS(ISSUE_KEY) \
    ISSUE_KEY(Esc, 0x011B, "leave the program", "back to the contents as you left them", "Esc") \
    ISSUE_KEY(Enter, 0x1C0D, "open the highlighted section", "", "Enter") \
    ISSUE_KEY(Up, 0x4800, "move the highlight up", "one row back", "\xe2\x86\x91") \
    ISSUE_KEY(Down, 0x5000, "move the highlight down", "one row on", "\xe2\x86\x93") \
    ISSUE_KEY(PgUp, 0x4900, "", "one screen back", "PgUp") \
    ISSUE_KEY(PgDn, 0x5100, "", "one screen on", "PgDn") \
    ISSUE_KEY(Home, 0x4700, "", "", "Home") \
    ISSUE_KEY(End, 0x4F00, "", "", "End") \
    ISSUE_KEY(Left, 0x4B00, "", "", "\xe2\x86\x90") \
    ISSUE_KEY(Right, 0x4D00, "", "", "\xe2\x86\x92") \
    ISSUE_KEY(Ins, 0x5200, "", "", "Ins") \
    ISSUE_KEY(Del, 0x5300, "", "", "Del") \
    ISSUE_KEY(F1, 0x3B00, "", "", "F1") \
    ISSUE_KEY(F2, 0x3C00, "", "", "F2") \
    ISSUE_KEY(F3, 0x3D00, "", "", "F3") \
    ISSUE_KEY(F4, 0x3E00, "", "", "F4") \
    ISSUE_KEY(F5, 0x3F00, "", "", "F5") \
    ISSUE_KEY(F6, 0x4000, "", "", "F6") \
    ISSUE_KEY(F7, 0x4100, "", "", "F7") \
    ISSUE_KEY(F8, 0x4200, "", "", "F8") \
    ISSUE_KEY(F9, 0x4300, "", "", "F9") \
    ISSUE_KEY(F10, 0x4400, "", "", "F10") \
    ISSUE_KEY(F11, 0x8500, "", "", "F11") \
    ISSUE_KEY(F12, 0x8600, "", "", "F12")
// clang-format on
