// The window written out: raw bytes and the picture, all of them or none.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "frame_buffer.h"
#include "render.h"

namespace {

bool inplace(const std::string& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

bool writeall(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f && std::fclose(f) != 0) ok = false;
    return ok;
}

}  // namespace

bool writefiles(const std::vector<OutputFile>& files, std::string& error) {
    std::vector<std::string> temporaries(files.size());
    auto failed = [&](const std::string& path) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        for (const std::string& temporary : temporaries) {
            if (!temporary.empty()) std::remove(temporary.c_str());
        }
        return false;
    };
    for (size_t k = 0; k < files.size(); ++k) {
        if (inplace(files[k].path)) continue;
        temporaries[k] =
            files[k].path + ".tmp." + std::to_string(getpid()) + "." + std::to_string(k);
        if (!writeall(temporaries[k], files[k].bytes)) return failed(files[k].path);
    }
    for (size_t k = 0; k < files.size(); ++k) {
        if (temporaries[k].empty() && !writeall(files[k].path, files[k].bytes)) {
            return failed(files[k].path);
        }
    }
    for (size_t k = 0; k < files.size(); ++k) {
        if (temporaries[k].empty()) continue;
        if (std::rename(temporaries[k].c_str(), files[k].path.c_str()) != 0) {
            return failed(files[k].path);
        }
        temporaries[k].clear();
    }
    return true;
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
