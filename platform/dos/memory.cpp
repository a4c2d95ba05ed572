// The four routines a freestanding compiler may call on its own, for copies and fills it
// recognises in our loops. String instructions, so that none of them turns into a call to itself.
#include <stddef.h>
#include <stdint.h>

extern "C" {

void* memcpy(void* to, const void* from, size_t n) {
    void* d = to;
    asm volatile("rep movsb" : "+D"(d), "+S"(from), "+c"(n) : : "memory");
    return to;
}

void* memmove(void* to, const void* from, size_t n) {
    if (to <= from) return memcpy(to, from, n);
    const uint8_t* s = static_cast<const uint8_t*>(from) + n - 1;
    uint8_t* d = static_cast<uint8_t*>(to) + n - 1;
    asm volatile("std\n\trep movsb\n\tcld" : "+D"(d), "+S"(s), "+c"(n) : : "memory");
    return to;
}

void* memset(void* to, int value, size_t n) {
    void* d = to;
    asm volatile("rep stosb" : "+D"(d), "+c"(n) : "a"(value) : "memory");
    return to;
}

int memcmp(const void* a, const void* b, size_t n) {
    const uint8_t* x = static_cast<const uint8_t*>(a);
    const uint8_t* y = static_cast<const uint8_t*>(b);
    for (; n; --n, ++x, ++y) {
        if (*x != *y) return *x < *y ? -1 : 1;
        asm volatile("" : : : "memory");  // keep this loop a loop
    }
    return 0;
}
}
