// issuec: the issue compiler. Turns the editor's sources into the generated IssueData source,
// or prints the layout as JSON so an editor can check row budgets.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <new>
#include <vector>

#include "command_line.h"
#include "emit.h"
#include "output_file.h"

namespace {

const char usagetext[] =
    "usage: issuec -o OUT.cpp DIR\n"
    "       issuec --summary DIR\n"
    "Compiles the editor's sources in DIR (front.txt and one file per section) into the\n"
    "generated source of the issue, or prints the issue's layout as JSON.\n";

// The command line: -o OUT.cpp or --summary, and DIR, in any order; "--" ends the options.
struct Arguments {
    const char* out = nullptr;
    bool summary = false;
    const char* dir = nullptr;
};

// Returns -1 when the arguments can be used, else the status to end with (after --help or
// --version, or a usage error).
int readarguments(int argc, char** argv, Arguments& given) {
    static const OptionSpec options[] = {{.name = nullptr, .letter = 'o', .value = true},
                                         {.name = "summary"}};
    ParsedArguments parsed;
    int status = parsearguments(argc, argv, "issuec", usagetext, options, true, parsed);
    if (status >= 0) return status;
    for (const ParsedArguments::Given& option : parsed.options) {
        if (option.option == 0) given.out = option.value;
        if (option.option == 1) given.summary = true;
    }
    const std::vector<const char*>& operands = parsed.operands;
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
    std::string error;
    if (!summary && !usableoutput(given.out, OutputDevices::refused, error)) {
        std::cerr << "issuec: " << error << "\n";
        return 1;
    }
    try {
        Issue issue = compileissue(dir);
        if (summary) {
            std::cout << summaryjson(issue) << "\n";
            return flushoutput("issuec");
        }
        if (writeoutput(given.out, generatedsource(issue, dir), OutputDevices::refused, error)) {
            return 0;
        }
        std::cerr << "issuec: " << error << "\n";
        return 1;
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
