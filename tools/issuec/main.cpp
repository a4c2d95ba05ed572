// issuec: the issue compiler. Turns the editor's sources into the generated IssueData source,
// or prints the layout as JSON so an editor can check row budgets.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>

#include "command_line.h"
#include "emit.h"

namespace {

const char usagetext[] =
    "usage: issuec -o OUT.cpp DIR\n"
    "       issuec --summary DIR\n"
    "Compiles the editor's sources in DIR (front.txt and one file per section) into the\n"
    "generated source of the issue, or prints the issue's layout as JSON.\n";

int usage() {
    std::cerr << usagetext;
    return 2;
}

// -o writes a regular file or a new path, never through a device, a fifo, a folder or a link:
// the rename below would put the generated source in their place.
bool usableoutput(const std::string& out) {
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::symlink_status(out, error);
    if (status.type() == std::filesystem::file_type::not_found ||
        std::filesystem::is_regular_file(status)) {
        return true;
    }
    if (error) {
        std::cerr << "issuec: " << out << ": " << error.message() << "\n";
    } else {
        std::cerr << "issuec: " << out
                  << ": not a regular file: -o writes a regular file or a new path\n";
    }
    return false;
}

// Writes beside out and renames, so a failed write never leaves a partial file behind.
bool writeatomically(const std::string& out, const std::string& content) {
    std::string temporary = out + ".tmp." + std::to_string(getpid());
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << content;
        file.close();
        if (file.good() && std::rename(temporary.c_str(), out.c_str()) == 0) return true;
    }
    std::cerr << "issuec: cannot write " << out << ": " << std::strerror(errno) << "\n";
    std::remove(temporary.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    int status = argc == 2 ? standardoption(argv[1], "issuec", usagetext) : -1;
    if (status >= 0) return status;
    bool summary = argc == 3 && std::strcmp(argv[1], "--summary") == 0;
    bool generate = argc == 4 && std::strcmp(argv[1], "-o") == 0;
    if (!summary && !generate) return usage();
    std::string dir = argv[argc - 1];
    if (generate && !usableoutput(argv[2])) return 1;
    try {
        Issue issue = compileissue(dir);
        if (summary) {
            std::cout << summaryjson(issue) << "\n";
            if (!std::cout.flush()) {
                std::cerr << "issuec: standard output: " << std::strerror(errno) << "\n";
                return 1;
            }
            return 0;
        }
        return writeatomically(argv[2], generatedsource(issue, dir)) ? 0 : 1;
    } catch (const SourceError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    } catch (const std::filesystem::filesystem_error& error) {
        std::cerr << "issuec: " << error.path1().string() << ": " << error.code().message() << "\n";
        return 1;
    } catch (const std::bad_alloc&) {
        std::cerr << "issuec: " << dir << ": out of memory\n";
        return 1;
    }
}
