// STAGERAT.EXE: batches per second of each demo stage on the machine it runs on, timed by the
// BIOS tick count at 0040:006Ch (18.2 ticks a second). Each stage starts on a cleared screen from
// the demo's own seed and draws whole batches for a fixed number of ticks. The table goes to
// STAGERAT.TXT: stage, batches, ticks, batches per second times ten, the stage's routine.
// realcircle's arithmetic is chosen as in SHAPESHW; with a coprocessor a 14th row times it in
// software.
#include "bios.h"
#include "demo_driver.h"
#include "dos_file.h"
#include "fpu.h"
#include "frame_buffer.h"

namespace {

constexpr uint16_t TicksPerStage = 36;  // about two seconds

uint16_t ticks() { return peek16(biosdata::Segment, biosdata::TimerTicks); }

}  // namespace

// realcircle's stage once more after the table with the 48-bit real in software, as on a
// machine without a coprocessor: row 14, named realcircle-software.
constexpr uint8_t RealStage = 6;

int main() {
    uint16_t file = dosfilecreate("STAGERAT.TXT");
    choosereal();
    setmode(19);
    for (uint8_t row = 0; row <= StageCount; ++row) {
        uint8_t s = row;
        if (row == StageCount) {
            if (realinsoftware) break;  // the table was in software already
            realinsoftware = true;
            s = RealStage;
        }
        RandomSeed = 0;
        clearscreen();
        uint16_t start = ticks();
        while (ticks() == start) {
        }  // begin on a tick edge
        start = ticks();
        uint32_t batches = 0;
        while (uint16_t(ticks() - start) < TicksPerStage) {
            drawbatch(demostages[s]);
            ++batches;
        }
        uint16_t spent = uint16_t(ticks() - start);
        // batches per second, in tenths: batches * 18.2065 / ticks * 10, in 32 bits
        uint32_t rate = batches * 18207u / (uint32_t(spent) * 100u);
        char line[64];
        char* p = writedecimal(line, row + 1u, 2);
        p = writedecimal(p, batches, 9);
        p = writedecimal(p, spent, 6);
        p = writedecimal(p, rate, 9);
        *p++ = ' ';
        for (const char* name = demostages[s].name; *name != '\0' && p < line + 50;) *p++ = *name++;
        if (row == StageCount)
            for (const char* more = "-software"; *more != '\0';) *p++ = *more++;
        *p++ = '\r';
        *p++ = '\n';
        if (file) dosfilewrite(file, line, uint16_t(p - line));
    }
    setmode(3);
    if (file) dosfileclose(file);
    return 0;
}
