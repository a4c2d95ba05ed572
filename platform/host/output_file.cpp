#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

const char* kindof(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a fifo";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

bool writtenin(mode_t mode) { return S_ISCHR(mode) || S_ISFIFO(mode); }

// The system's own folders of names for open files, where no other user plants a link:
// /dev/stdout, /dev/fd/3, /proc/self/fd/1.
bool systemname(const std::string& path) {
    return path.rfind("/dev/", 0) == 0 || path.rfind("/proc/self/fd/", 0) == 0;
}

// What an open file's system name may lead to: a descriptor the user opened on purpose, such as
// standard output sent to a file or a socket by the shell.
bool openfile(mode_t mode) { return writtenin(mode) || S_ISREG(mode) || S_ISSOCK(mode); }

// Where a path names a thing written in place rather than replaced: a device or fifo named as
// itself, or any open file through the system's names for them.
bool inplace(const std::string& path, OutputDevices devices) {
    struct stat status;
    if (devices != OutputDevices::written || lstat(path.c_str(), &status) != 0) return false;
    if (writtenin(status.st_mode)) return true;
    return S_ISLNK(status.st_mode) && systemname(path) && stat(path.c_str(), &status) == 0 &&
           openfile(status.st_mode);
}

bool writeall(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

mode_t filemode() {
#ifdef __EMSCRIPTEN__
    // Under Node with the real file system (a build-time generator) the process's umask is
    // Node's: the C library's own is a stand-in that the files never see.
    mode_t mask = mode_t(EM_ASM_INT({ return process.umask(); }));
#else
    mode_t mask = umask(0);
    umask(mask);
#endif
    return 0666 & ~mask;
}

// A new file beside path, "FOLDER/.NAME.XXXXXX", created exclusively, so never a file or link
// that was there; its name in temporary. Returns the descriptor, or -1 with errno set.
int createbeside(const std::string& path, std::string& temporary) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string pattern = folder + (folder.back() == '/' ? "." : "/.") + name + ".XXXXXX";
    int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    temporary = pattern;
    if (fchmod(fd, filemode()) != 0) {
        int reason = errno;
        close(fd);
        errno = reason;
        return -1;
    }
    return fd;
}

// The bytes into a new file beside path, made whole on disk before the rename.
bool writebeside(const OutputFile& file, std::string& temporary) {
    int fd = createbeside(file.path, temporary);
    if (fd < 0) return false;
    bool ok = writeall(fd, file.bytes) && fsync(fd) == 0;
    int reason = errno;
    if (close(fd) != 0 && ok) return false;
    errno = reason;
    return ok;
}

// The bytes into the device or fifo at path, which must still be one once open.
bool writeinplace(const OutputFile& file, std::string& error) {
    int fd = open(file.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat status;
    bool known = fstat(fd, &status) == 0;
    if (!known ||
        !(systemname(file.path) ? openfile(status.st_mode) : writtenin(status.st_mode))) {
        close(fd);
        error = file.path + ": not a device or fifo once open";
        return false;
    }
    bool ok = writeall(fd, file.bytes);
    int reason = errno;
    if (close(fd) != 0 && ok) return false;
    errno = reason;
    return ok;
}

}  // namespace

bool usableoutput(const std::string& path, OutputDevices devices, std::string& error) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) {
        if (errno == ENOENT) return true;  // a new path; a missing folder fails at the write
        error = path + ": " + std::strerror(errno);
        return false;
    }
    if (S_ISREG(status.st_mode) || inplace(path, devices)) return true;
    error = path + ": not a regular file but " + std::string(kindof(status.st_mode)) +
            ": an output is a regular file or a new path";
    if (devices == OutputDevices::written) error += ", or a device or fifo named as itself";
    return false;
}

bool writeoutputs(const std::vector<OutputFile>& files, OutputDevices devices, std::string& error) {
    std::vector<std::string> temporaries(files.size());
    auto failed = [&](const std::string& path) {
        if (error.empty()) error = "cannot write " + path + ": " + std::strerror(errno);
        for (const std::string& temporary : temporaries) {
            if (!temporary.empty()) unlink(temporary.c_str());
        }
        return false;
    };
    error.clear();
    std::vector<bool> direct(files.size());
    for (size_t k = 0; k < files.size(); ++k) {
        if (!usableoutput(files[k].path, devices, error)) return failed(files[k].path);
        direct[k] = inplace(files[k].path, devices);
        if (!direct[k] && !writebeside(files[k], temporaries[k])) return failed(files[k].path);
    }
    for (size_t k = 0; k < files.size(); ++k) {
        if (direct[k] && !writeinplace(files[k], error)) return failed(files[k].path);
    }
    for (size_t k = 0; k < files.size(); ++k) {
        if (direct[k]) continue;
        // rename replaces whatever is at the path now, a link planted since the check included,
        // and never writes through it.
        if (rename(temporaries[k].c_str(), files[k].path.c_str()) != 0) {
            return failed(files[k].path);
        }
        temporaries[k].clear();
    }
    return true;
}

bool writeoutput(const std::string& path, const std::string& bytes, OutputDevices devices,
                 std::string& error) {
    return writeoutputs({{path, {bytes.begin(), bytes.end()}}}, devices, error);
}
