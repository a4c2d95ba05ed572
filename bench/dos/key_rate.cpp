// KEYRATE.EXE: what a viewer key costs the reader on the machine it runs on, timed by the BIOS
// tick count at 0040:006Ch (18.2 ticks a second). The reader's own core and console run with the
// keyboard replaced: Enter opens the first section, then each timed key is given again and again
// for a fixed number of ticks, Down and PgDn in turn, three rounds. A key that would reach the
// last page starts the viewer again from row 0, so that every key copies a full page. The table
// goes to KEYRATE.TXT: the key, keys handled, ticks, tenths of a microsecond per key.
#include "bios.h"
#include "contents_menu.h"
#include "dos_file.h"

namespace {

constexpr uint16_t TicksPerRun = 36;  // about two seconds
constexpr uint16_t Rounds = 3;

struct TimedKey {
    KeyCode key;
    const char* name;
    int16_t step;  // rows the key moves the page by (screenrows for PgDn)
};
const TimedKey timedkeys[] = {{KeyDown, "Down", 1}, {KeyPgDn, "PgDn", 0}};
constexpr uint16_t Runs = Rounds * (sizeof timedkeys / sizeof timedkeys[0]);

uint16_t file;
int16_t run = -1;  // -1 on the front screen, then the run under way, Runs when all are done
uint16_t start;
uint32_t keys;

uint16_t ticks() { return peek16(biosdata::Segment, biosdata::TimerTicks); }

const TimedKey& current() { return timedkeys[run % (sizeof timedkeys / sizeof timedkeys[0])]; }

void beginrun() {
    uint16_t was = ticks();
    while (ticks() == was) {
    }  // begin on a tick edge
    start = ticks();
    keys = 0;
}

void endrun(uint16_t spent) {
    // 65536 / 1193182 s a tick: 549,254 tenths of a microsecond.
    uint32_t tenths = uint32_t(spent) * 549254u / keys;
    char line[48];
    char* p = line;
    for (const char* name = current().name; *name != '\0';) *p++ = *name++;
    p = writedecimal(p, keys, 8);
    p = writedecimal(p, spent, 6);
    p = writedecimal(p, tenths, 9);
    *p++ = '\r';
    *p++ = '\n';
    if (file) dosfilewrite(file, line, uint16_t(p - line));
}

}  // namespace

KeyCode getkey() {
    if (run < 0) {  // the front screen: into the first section
        run = 0;
        return KeyEnter;
    }
    if (run >= int16_t(Runs)) return KeyEsc;  // out of the viewer, then out of the reader
    if (keys == 0 && start == 0) {
        beginrun();
    } else {
        ++keys;
        uint16_t spent = uint16_t(ticks() - start);
        if (spent >= TicksPerRun) {
            endrun(spent);
            start = 0;
            keys = 0;
            if (++run == int16_t(Runs)) return KeyEsc;
            beginrun();
        }
    }
    const TimedKey& k = current();
    int16_t step = k.step ? k.step : screenrows;
    if (int32_t(toprow) + step + screenrows > issue.rowcount) toprow = 0;
    return k.key;
}

int main() {
    file = dosfilecreate("KEYRATE.TXT");
    issueview(issue);
    if (file) dosfileclose(file);
    return 0;
}
