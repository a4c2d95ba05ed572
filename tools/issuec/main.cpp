// issuec: the issue compiler. Turns the editor's sources into the generated IssueData source,
// or prints the layout as JSON so an editor can check row budgets.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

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
    try {
        Issue issue = compileissue(dir);
        if (summary) {
            std::cout << summaryjson(issue) << "\n";
            return 0;
        }
        return writeatomically(argv[2], generatedsource(issue, dir)) ? 0 : 1;
    } catch (const SourceError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
