// Where a check program's lines and dumps go: a file on DOS, standard output on the host.
#pragma once

#include <stdint.h>

void checkopen();
void checkwrite(const void* data, uint16_t bytes);
void checkclose();

// The screen check's note of the hardware cursor at a wait for a key (LAST: the script's last),
// into CURSOR.TXT on DOS; nothing on the host, which has no cursor of the reader's to show.
void notecursor(bool last);
