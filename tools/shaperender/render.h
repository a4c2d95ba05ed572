// shaperender's pieces: drawing calls read from text, and the frame buffer written out as raw
// bytes or as a PNG through the default palette. Each piece works on the host's window, so a
// caller can fill it by any means (calls, a stage of the demo) before writing it.
#pragma once

#include <stdint.h>

#include <istream>
#include <string>
#include <vector>

#include "output_file.h"

struct DrawCall {
    int routine;  // row of the routine table (demo/routine_table.h)
    std::vector<int16_t> args;
    int lineno;
};

// Reads one call per line, "ROUTINE ARG...", skipping blank lines and lines starting with '#'.
// On the first bad line, returns false with "SOURCE:N: what is wrong" in error, SOURCE naming
// the input.
bool parsecalls(std::istream& in, const std::string& source, std::vector<DrawCall>& calls,
                std::string& error);

// Draws the calls in order into the window.
void drawcalls(const std::vector<DrawCall>& calls);

// The routine names parsecalls knows, with their argument counts, for a usage text.
std::string routinelist();

// The routine table for scripts, one line per routine: name and number of arguments, then for a
// stage of the demo its number (from 1), its batch size and the bound of each argument.
std::string routinetable();

// How the 320 x 200 picture becomes a PNG.
struct PictureShape {
    int scale = 1;              // each pixel as scale x scale
    bool aspect = false;        // rows stretched to the 4:3 picture of a monitor: 320 x 240
    int width = 0, height = 0;  // only the top-left width x height of that (0: all of it)
    bool transparent = false;   // colour 0 transparent (icons)
    // The picture's own size: the frame buffer's, or another picture's of palette indices (a text
    // screen drawn cell by cell). The 4:3 stretch is for 200 rows alone.
    int sourcewidth = 320, sourceheight = 200;
};

struct FrameOutput {
    std::string rawpath;  // the 65,536 bytes of the window
    std::string pngpath;  // the picture
    PictureShape shape;
};

// Writes what out names from the window; false with a message in error when a file fails, and
// then none of the files is written.
bool writeframe(const FrameOutput& out, std::string& error);

// The PNG alone, from the picture's palette indices, row by row: its bytes, or written to path.
bool encodepng(const uint8_t* picture, const PictureShape& shape, std::vector<uint8_t>& png,
               std::string& error);
bool writepng(const std::string& path, const uint8_t* picture, const PictureShape& shape,
              std::string& error);

// Writes every file or, when one fails, none (output_file.h): a name that is there must be a
// regular file, or a character device or fifo named on purpose (/dev/stdout, a pipe), which is
// written in place after the others have been written; a link or a folder is refused.
bool writefiles(const std::vector<OutputFile>& files, std::string& error);
