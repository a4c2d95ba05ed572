// KEYRATE.EXE: what a viewer key costs the reader on the machine it runs on, timed by the BIOS
// tick count at 0040:006Ch (18.2 ticks a second). The reader's own core and console run with the
// keyboard replaced: Enter opens the first section, then each timed key is given again and again
// for a fixed number of ticks, the kinds below in turn, three rounds. A Down or PgDn that would
// reach the last page starts the viewer again from row 0, so that each of them copies a full
// page; the last page's Down copies one row and blanks the rest; Esc and Enter take turns, out
// to the menu and back into the section. The table goes to KEYRATE.TXT: the kind, keys handled,
// ticks, tenths of a microsecond per key.
#include "bios.h"
#include "contents_menu.h"
#include "dos_file.h"

namespace {

constexpr uint16_t TicksPerRun = 36;  // about two seconds
constexpr uint16_t Rounds = 3;

enum class Page { Full, Last, Menu };  // what each key shows
struct TimedKey {
    KeyCode key;
    const char* name;
    int16_t step;  // rows the key moves the page by (0: a screen, for PgDn)
    Page page;
};
const TimedKey timedkeys[] = {
    {KeyDown, "Down", 1, Page::Full},
    {KeyPgDn, "PgDn", 0, Page::Full},
    {KeyDown, "Down-last-row", 0, Page::Last},
    {KeyEsc, "Esc/Enter", 0, Page::Menu},
};
constexpr uint16_t Kinds = sizeof timedkeys / sizeof timedkeys[0];
constexpr uint16_t Runs = Rounds * Kinds;

uint16_t file;
int16_t run = -1;  // -1 on the front screen, then the run under way, Runs when all are done
bool timing;       // the run's start is taken
bool onmenu;       // an Esc of the Esc/Enter run has left the viewer
uint16_t start;
uint32_t keys;

uint16_t ticks() { return peek16(biosdata::Segment, biosdata::TimerTicks); }

const TimedKey& current() { return timedkeys[run % Kinds]; }

void beginrun() {
    uint16_t was = ticks();
    while (ticks() == was) {
    }  // begin on a tick edge
    start = ticks();
    keys = 0;
    timing = true;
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
    timing = false;
}

}  // namespace

KeyCode getkey() {
    if (run < 0) {  // the front screen: into the first section
        run = 0;
        return KeyEnter;
    }
    if (run >= int16_t(Runs)) return KeyEsc;  // out of the viewer, then out of the reader
    if (!timing) {
        beginrun();
    } else {
        ++keys;
        uint16_t spent = uint16_t(ticks() - start);
        if (spent >= TicksPerRun && !onmenu) {  // a run ends in the viewer
            endrun(spent);
            if (++run == int16_t(Runs)) return KeyEsc;
            beginrun();
        }
    }
    const TimedKey& k = current();
    if (k.page == Page::Menu) {
        onmenu = !onmenu;
        return onmenu ? KeyEsc : KeyEnter;
    }
    if (k.page == Page::Last) {
        toprow = int16_t(issue.rowcount - 1);
    } else {
        int16_t step = k.step ? k.step : screenrows;
        if (int32_t(toprow) + step + screenrows > issue.rowcount) toprow = 0;
    }
    return k.key;
}

int main() {
    file = dosfilecreate("KEYRATE.TXT");
    issueview(issue);
    if (file) dosfileclose(file);
    return 0;
}
