// The other libraries' counterparts of the demo's routines, each drawing the shape that a call of
// ours with the same arguments draws, on a 320 x 200 surface of its own.
#pragma once

#include <stdint.h>

#include <vector>

struct Peer {
    const char* library;             // "allegro", "sdl2_gfx" or "gd"
    void (*draw)(const int16_t* a);  // our routine's arguments, in our order
    void (*finish)();                // after a batch: what the library queues is drawn; or null
};

// The libraries, in the table's column order.
constexpr const char* PeerLibraries[] = {"allegro", "sdl2_gfx", "gd"};
constexpr int PeerCount = 3;

// Sets up the three surfaces; false, with a message, when one cannot be made.
bool preparepeers();

// The counterparts of the named routine of ours, one per library that has one.
std::vector<Peer> peersof(const char* routine);
