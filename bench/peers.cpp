// Allegro 4 draws on an 8-bit memory bitmap, libgd on a 256-colour palette image, both storing
// one byte per pixel as we do. SDL2_gfx draws through SDL's software renderer onto a 32-bit
// surface: on an 8-bit one, SDL maps every colour by searching the palette, which would time the
// search rather than the drawing. Colours are opaque, so SDL2_gfx never blends.
#include "peers.h"

#include <SDL.h>
#include <SDL2_gfxPrimitives.h>
#include <allegro.h>
#include <gd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

BITMAP* bmp;
SDL_Surface* surface;
SDL_Renderer* renderer;
gdImagePtr image;

Uint8 grey(int16_t c) { return Uint8(c); }

void sdlflush() { SDL_RenderFlush(renderer); }

// gd takes the whole width and height of an ellipse, not its radii.
#define PEER(lib, call, finish)                     \
    Peer {                                          \
        lib, [](const int16_t* a) { call; }, finish \
    }
#define ALLEGRO(call) PEER("allegro", call, nullptr)
#define SDLGFX(call) PEER("sdl2_gfx", call, sdlflush)
#define GD(call) PEER("gd", call, nullptr)
#define RGBA(c) grey(c), grey(c), grey(c), 255

// The counterparts of each kind of shape, and the kind each routine of ours draws.
struct Counterparts {
    const char* kind;
    std::vector<Peer> peers;
};

const std::vector<Counterparts>& kinds() {
    static const std::vector<Counterparts> rows = {
        {"pixel",
         {ALLEGRO(putpixel(bmp, a[0], a[1], a[2])),
          SDLGFX(pixelRGBA(renderer, a[0], a[1], RGBA(a[2]))),
          GD(gdImageSetPixel(image, a[0], a[1], a[2]))}},
        {"line",
         {ALLEGRO(line(bmp, a[0], a[1], a[2], a[3], a[4])),
          SDLGFX(lineRGBA(renderer, a[0], a[1], a[2], a[3], RGBA(a[4]))),
          GD(gdImageLine(image, a[0], a[1], a[2], a[3], a[4]))}},
        {"fastline",
         {ALLEGRO(fastline(bmp, a[0], a[1], a[2], a[3], a[4])),
          SDLGFX(lineRGBA(renderer, a[0], a[1], a[2], a[3], RGBA(a[4]))),
          GD(gdImageLine(image, a[0], a[1], a[2], a[3], a[4]))}},
        {"rectangle",
         {ALLEGRO(rect(bmp, a[0], a[1], a[2], a[3], a[4])),
          SDLGFX(rectangleRGBA(renderer, a[0], a[1], a[2], a[3], RGBA(a[4]))),
          GD(gdImageRectangle(image, a[0], a[1], a[2], a[3], a[4]))}},
        {"filled rectangle",
         {ALLEGRO(rectfill(bmp, a[0], a[1], a[2], a[3], a[4])),
          SDLGFX(boxRGBA(renderer, a[0], a[1], a[2], a[3], RGBA(a[4]))),
          GD(gdImageFilledRectangle(image, a[0], a[1], a[2], a[3], a[4]))}},
        {"circle",
         {ALLEGRO(circle(bmp, a[0], a[1], a[2], a[3])),
          SDLGFX(circleRGBA(renderer, a[0], a[1], a[2], RGBA(a[3]))),
          GD(gdImageEllipse(image, a[0], a[1], 2 * a[2], 2 * a[2], a[3]))}},
        {"filled circle",
         {ALLEGRO(circlefill(bmp, a[0], a[1], a[2], a[3])),
          SDLGFX(filledCircleRGBA(renderer, a[0], a[1], a[2], RGBA(a[3]))),
          GD(gdImageFilledEllipse(image, a[0], a[1], 2 * a[2], 2 * a[2], a[3]))}},
        {"ellipse",
         {ALLEGRO(ellipse(bmp, a[0], a[1], a[2], a[3], a[4])),
          SDLGFX(ellipseRGBA(renderer, a[0], a[1], a[2], a[3], RGBA(a[4]))),
          GD(gdImageEllipse(image, a[0], a[1], 2 * a[2], 2 * a[3], a[4]))}},
        {"filled ellipse",
         {ALLEGRO(ellipsefill(bmp, a[0], a[1], a[2], a[3], a[4])),
          SDLGFX(filledEllipseRGBA(renderer, a[0], a[1], a[2], a[3], RGBA(a[4]))),
          GD(gdImageFilledEllipse(image, a[0], a[1], 2 * a[2], 2 * a[3], a[4]))}},
    };
    return rows;
}

// Our routine and the kind of shape it draws.
constexpr const char* KindOf[][2] = {{"putpixel", "pixel"},
                                     {"line", "line"},
                                     {"fastline", "fastline"},
                                     {"rectangle", "rectangle"},
                                     {"simplefillrect", "filled rectangle"},
                                     {"fillrect", "filled rectangle"},
                                     {"realcircle", "circle"},
                                     {"fixedcircle", "circle"},
                                     {"circle", "circle"},
                                     {"simplefillcircle", "filled circle"},
                                     {"fillcircle", "filled circle"},
                                     {"ellipse", "ellipse"},
                                     {"fillellipse", "filled ellipse"}};

}  // namespace

bool preparepeers() {
    if (!bmp) {
        install_allegro(SYSTEM_NONE, &errno, nullptr);
        set_color_depth(8);
        bmp = create_bitmap_ex(8, 320, 200);
    }
    if (!surface) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    }
    if (!image) {
        image = gdImageCreate(320, 200);
        if (image)
            for (int c = 0; c < 256; ++c) gdImageColorAllocate(image, c, c, c);
    }
    if (!bmp || !renderer || !image) {
        std::fprintf(stderr, "demo_bench: no surface for%s%s%s\n", bmp ? "" : " allegro",
                     renderer ? "" : " sdl2_gfx", image ? "" : " gd");
        return false;
    }
    return true;
}

std::vector<Peer> peersof(const char* routine) {
    for (const auto& k : KindOf) {
        if (std::strcmp(k[0], routine) != 0) continue;
        for (const Counterparts& c : kinds())
            if (std::strcmp(c.kind, k[1]) == 0) return c.peers;
    }
    return {};
}
