// stagetext TEMPLATE OUTPUT: the template with the demo's stages filled in from the routine table
// (stage_text.h lists the placeholders). Run by the build for the texts of a release.
#include <fstream>
#include <iostream>
#include <iterator>

#include "output_file.h"
#include "stage_text.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: stagetext TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "stagetext: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string text(std::istreambuf_iterator<char>(in), {}), out, error;
    if (!fillstages(text, out, error)) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    if (!writeoutput(argv[2], out, OutputDevices::refused, error)) {
        std::cerr << "stagetext: " << error << "\n";
        return 1;
    }
    return 0;
}
