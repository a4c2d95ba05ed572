// Reading back the PNGs the project writes (one IDAT chunk, 8-bit palette rows), for tests.
#pragma once

#include <gtest/gtest.h>
#include <stdint.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <string>

inline std::string readfile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

inline uint32_t be32(const std::string& s, size_t at) {
    return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 |
           uint32_t(uint8_t(s[at + 2])) << 8 | uint8_t(s[at + 3]);
}

// Inflates the IDAT of a PNG written here (one IDAT chunk) and returns the filtered rows.
inline std::string pngrows(const std::string& png, uint32_t& width, uint32_t& height) {
    width = be32(png, 16);
    height = be32(png, 20);
    size_t at = png.find("IDAT") - 4;
    uint32_t length = be32(png, at);
    std::string rows(size_t(height) * (width + 1), '\0');
    uLongf size = uLongf(rows.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(rows.data()), &size,
                         reinterpret_cast<const Bytef*>(png.data() + at + 8), length),
              Z_OK);
    EXPECT_EQ(size, rows.size());
    return rows;
}
