#include "command_line.h"

#include <getopt.h>

#include <cerrno>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "version.h"

void printversion(const char* program) {
    std::printf(
        "%s %s\n"
        "SEGMENT:OFFSET, the disk magazine for the low-level PC programmer, issue 1.\n"
        "The code is under the MIT licence, the articles and pictures under CC BY 4.0.\n",
        program, ISSUE_VERSION);
}

int flushoutput(const char* program) {
    // A write that failed earlier, while the buffer filled, left the error flag; the flush
    // gives the reason for what is still in the buffer.
    bool lost = std::ferror(stdout) != 0;
    int reason = 0;
    if (std::fflush(stdout) != 0) {
        lost = true;
        reason = errno;
    }
    if (!lost) return 0;
    if (reason != 0) {
        std::fprintf(stderr, "%s: write error: %s\n", program, std::strerror(reason));
    } else {
        std::fprintf(stderr, "%s: write error\n", program);
    }
    return 1;
}

namespace {

int tryhelp(const char* program) {
    std::fprintf(stderr, "Try '%s --help' for more information.\n", program);
    return 2;
}

// getopt_long's messages in the user's language while the arguments are read. The character
// type goes back to what it was afterwards, so that nothing else the program does (its own texts,
// the bytes of an issue) depends on the user's locale.
class MessageLocale {
public:
    MessageLocale() {
        const char* ctype = std::setlocale(LC_CTYPE, nullptr);
        saved = ctype ? ctype : "C";
        std::setlocale(LC_MESSAGES, "");
        std::setlocale(LC_CTYPE, "");
    }
    ~MessageLocale() { std::setlocale(LC_CTYPE, saved.c_str()); }

private:
    std::string saved;
};

}  // namespace

int usageerror(const char* program, const char* format, ...) {
    std::fprintf(stderr, "%s: ", program);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fprintf(stderr, "\n");
    return tryhelp(program);
}

int parsearguments(int argc, char** argv, const char* program, const char* usage,
                   std::span<const OptionSpec> options, bool takesoperands, ParsedArguments& parsed) {
    const int help = int(options.size()), version = help + 1;
    // Long-only options return 256 + their index; those with a letter return the letter.
    std::vector<option> table;
    std::string letters = takesoperands ? "" : "+";  // "+": the first operand ends the options
    for (size_t k = 0; k < options.size(); ++k) {
        const OptionSpec& wanted = options[k];
        int code = wanted.letter ? wanted.letter : 256 + int(k);
        if (wanted.name) {
            table.push_back({wanted.name, wanted.value ? required_argument : no_argument, nullptr, code});
        }
        if (wanted.letter) letters += std::string(1, wanted.letter) + (wanted.value ? ":" : "");
    }
    table.push_back({"help", no_argument, nullptr, 256 + help});
    table.push_back({"version", no_argument, nullptr, 256 + version});
    table.push_back({nullptr, 0, nullptr, 0});

    // getopt_long names the program as argv[0] and permutes its array: it gets a copy.
    std::vector<char*> args(argv, argv + argc);
    args.push_back(nullptr);
    std::string name = program;
    args[0] = name.data();
    MessageLocale messages;
    optind = 0;  // a full reset, as for a first call
    opterr = 1;
    for (;;) {
        int code = getopt_long(argc, args.data(), letters.c_str(), table.data(), nullptr);
        if (code == -1) break;
        if (code == '?' || code == ':') return tryhelp(program);
        int index = code >= 256 ? code - 256 : -1;
        for (size_t k = 0; index < 0 && k < options.size(); ++k) {
            if (options[k].letter == code) index = int(k);
        }
        bool alone = index >= help || options[size_t(index)].alone;
        if (alone && argc != 2) {
            // The first argument other than this option, as it was written.
            int at = optind - 1, other = at == 1 ? 2 : 1;
            const char* alonename = index == help      ? "help"
                                    : index == version ? "version"
                                                       : options[size_t(index)].name;
            return usageerror(program, "extra argument '%s' with --%s", argv[other], alonename);
        }
        if (index == help || index == version) {
            if (index == help) {
                std::fputs(usage, stdout);
            } else {
                printversion(program);
            }
            return flushoutput(program);
        }
        parsed.options.push_back({index, optarg});
    }
    for (int i = optind; i < argc; ++i) parsed.operands.push_back(args[size_t(i)]);
    if (!takesoperands && !parsed.operands.empty()) {
        return usageerror(program, "extra operand '%s'", parsed.operands[0]);
    }
    return -1;
}

void takenoarguments(int argc, char** argv, const char* program, const char* usage) {
    ParsedArguments parsed;
    int status = parsearguments(argc, argv, program, usage, {}, false, parsed);
    if (status >= 0) std::exit(status);
}
