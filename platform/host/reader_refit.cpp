// Steering a fresh reader back to a place.
#include "reader_refit.h"

KeyCode keytowards(const ReaderState& at, const ReaderState& target, int16_t rows) {
    if (!at.viewing) {
        if (at.selection < target.selection) return KeyDown;
        if (at.selection > target.selection) return KeyUp;
        return target.viewing ? KeyEnter : 0;
    }
    if (!target.viewing) return KeyEsc;
    int32_t ahead = int32_t(target.toprow) - at.toprow;
    if (ahead >= rows) return KeyPgDn;
    if (ahead <= -rows) return KeyPgUp;
    if (ahead > 0) return KeyDown;
    if (ahead < 0) return KeyUp;
    return 0;
}
