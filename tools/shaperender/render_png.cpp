// A small PNG writer: one palette image (colour type 3, 8 bits per pixel), the default palette
// as its PLTE chunk (and colour 0 transparent on request), the rows deflated by zlib.
#include <zlib.h>

#include <vector>

#include "palette.h"
#include "render.h"

namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, uint32_t(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + start, uInt(out.size() - start));
    put32(out, uint32_t(crc));
}

}  // namespace

bool encodepng(const uint8_t* picture, const PictureShape& shape, std::vector<uint8_t>& png,
               std::string& error) {
    const int scale = shape.scale;
    const bool aspect = shape.aspect;
    const int width = shape.width > 0 ? shape.width : shape.sourcewidth * scale;
    const int height =
        shape.height > 0 ? shape.height : (aspect ? 240 : shape.sourceheight) * scale;

    // Each output row starts with filter type 0 and repeats its source row's pixels scale times.
    // The 4:3 picture shows 200 rows in the height of 240: output row j shows row j * 5 / 6.
    std::vector<uint8_t> rows;
    rows.reserve(size_t(height) * (width + 1));
    for (int j = 0; j < height; ++j) {
        int source = aspect ? j * 5 / (6 * scale) : j / scale;
        const uint8_t* from = picture + source * shape.sourcewidth;
        rows.push_back(0);
        for (int x = 0; x < width; ++x) rows.push_back(from[x / scale]);
    }
    uLongf packedsize = compressBound(uLong(rows.size()));
    std::vector<uint8_t> packed(packedsize);
    if (compress2(packed.data(), &packedsize, rows.data(), uLong(rows.size()), 9) != Z_OK) {
        error = "cannot compress the picture";
        return false;
    }
    packed.resize(packedsize);

    png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, uint32_t(width));
    put32(header, uint32_t(height));
    header.insert(header.end(), {8, 3, 0, 0, 0});  // depth, palette, deflate, filter, no interlace
    chunk(png, "IHDR", header);
    std::vector<uint8_t> plte;
    for (const PaletteColor& c : defaultpalette8.color)
        plte.insert(plte.end(), {c.red, c.green, c.blue});
    chunk(png, "PLTE", plte);
    if (shape.transparent) chunk(png, "tRNS", {0});  // entry 0 clear, the others opaque
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", {});
    return true;
}

bool writepng(const std::string& path, const uint8_t* picture, const PictureShape& shape,
              std::string& error) {
    std::vector<uint8_t> png;
    return encodepng(picture, shape, png, error) && writefiles({{path, png}}, error);
}
