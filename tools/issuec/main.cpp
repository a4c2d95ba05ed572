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
#include <vector>

#include "command_line.h"
#include "emit.h"

namespace {

const char usagetext[] =
    "usage: issuec -o OUT.cpp DIR\n"
    "       issuec --summary DIR\n"
    "Compiles the editor's sources in DIR (front.txt and one file per section) into the\n"
    "generated source of the issue, or prints the issue's layout as JSON.\n";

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

// The command line: -o OUT.cpp or --summary, and DIR, in any order; "--" ends the options.
struct Arguments {
    const char* out = nullptr;
    bool summary = false;
    const char* dir = nullptr;
};

// Returns -1 when the arguments can be used, else the status to end with (after --help or
// --version, or a usage error).
int readarguments(int argc, char** argv, Arguments& given) {
    std::vector<const char*> operands;
    bool optionsended = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (optionsended || arg[0] != '-' || arg[1] == '\0') {
            operands.push_back(arg);
            continue;
        }
        int status = standardoption(argc, argv, i, "issuec", usagetext);
        if (status >= 0) return status;
        if (std::strcmp(arg, "--") == 0) {
            optionsended = true;
        } else if (std::strcmp(arg, "-o") == 0) {
            if (i + 1 == argc) return usageerror("issuec", "option requires an argument -- 'o'");
            given.out = argv[++i];
        } else if (std::strcmp(arg, "--summary") == 0) {
            given.summary = true;
        } else {
            return badargument("issuec", arg);
        }
    }
    if (operands.empty()) return usageerror("issuec", "missing operand");
    if (operands.size() > 1) return usageerror("issuec", "extra operand '%s'", operands[1]);
    if (given.summary && given.out != nullptr) {
        return usageerror("issuec", "-o and --summary cannot go together");
    }
    if (!given.summary && given.out == nullptr) {
        return usageerror("issuec", "either -o OUT.cpp or --summary is needed");
    }
    given.dir = operands[0];
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments given;
    int status = readarguments(argc, argv, given);
    if (status >= 0) return status;
    bool summary = given.summary;
    std::string dir = given.dir;
    if (!summary && !usableoutput(given.out)) return 1;
    try {
        Issue issue = compileissue(dir);
        if (summary) {
            std::cout << summaryjson(issue) << "\n";
            return flushoutput("issuec");
        }
        return writeatomically(given.out, generatedsource(issue, dir)) ? 0 : 1;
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
