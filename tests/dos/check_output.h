// Where a check program's lines and dumps go: a file on DOS, standard output on the host.
#pragma once

#include <stdint.h>

void checkopen();
void checkwrite(const void* data, uint16_t bytes);
void checkclose();
