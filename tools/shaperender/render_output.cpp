// The window written out: raw bytes and the picture.
#include <cstdio>

#include "frame_buffer.h"
#include "render.h"

bool writeframe(const FrameOutput& out, std::string& error) {
    if (!out.rawpath.empty()) {
        FILE* f = std::fopen(out.rawpath.c_str(), "wb");
        bool ok = f && std::fwrite(framebuffer, 1, WindowBytes, f) == WindowBytes;
        if (f && std::fclose(f) != 0) ok = false;
        if (!ok) {
            error = "cannot write " + out.rawpath;
            return false;
        }
    }
    if (!out.pngpath.empty() && !writepng(out.pngpath, framebuffer, out.shape, error)) return false;
    return true;
}
