// The whole life of the reader: the front screen with its contents menu, and the page viewer that
// the menu opens on a section.
#pragma once

#include <stdint.h>

#include "issue_data.h"
#include "text_console.h"

extern int16_t selection;  // highlighted menu entry, kept while a section is viewed
extern int16_t toprow;     // image row on screen row 0 while the viewer runs

// Runs the reader over issue from the first screen to the last key and returns the exit status.
int16_t issueview(const IssueRecord& issue);

// The viewer's key loop from start row; returns on Esc. The caller saves and restores the screen.
void viewpages(int16_t start);

// Draws the page whose first row is top, with black rows past the end of the issue.
void showpage(int16_t top);
