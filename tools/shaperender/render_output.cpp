// The window written out: raw bytes and the picture, all of them or none.
#include "frame_buffer.h"
#include "render.h"

bool writefiles(const std::vector<OutputFile>& files, std::string& error) {
    return writeoutputs(files, OutputDevices::written, error);
}

bool writeframe(const FrameOutput& out, std::string& error) {
    std::vector<OutputFile> files;
    if (!out.rawpath.empty())
        files.push_back({out.rawpath, {framebuffer, framebuffer + WindowBytes}});
    if (!out.pngpath.empty()) {
        files.push_back({out.pngpath, {}});
        if (!encodepng(framebuffer, out.shape, files.back().bytes, error)) return false;
    }
    return writefiles(files, error);
}
