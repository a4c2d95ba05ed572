// The scripted keyboard: the BIOS key ring (platform/pc/key_ring.h) filled by the test or by a
// schedule of batch counts, and a program end that throws instead of exiting.
#include "script_keyboard.h"

#include "demo_platform.h"
#include "frame_buffer.h"
#include "scan_codes.h"

namespace {

KeyRing ring;
KeyboardLog log;

const uint16_t* schedule = nullptr;
int schedulelength = 0;
int stage = 0;            // stage whose key tests are being answered
int testsleft = 0;        // key tests of that stage still to find nothing
bool afterdrain = false;  // the next empty look is the drain's last one, not a key test
int snapat = 0;
uint8_t* snapbuffer = nullptr;

void startstage(int s) {
    stage = s;
    testsleft = schedule != nullptr && s < schedulelength ? schedule[s] : 0;
}

}  // namespace

void resetkeyboard() {
    ring = KeyRing();
    log = KeyboardLog();
    schedule = nullptr;
    schedulelength = 0;
    afterdrain = false;
    snapat = 0;
    snapbuffer = nullptr;
}

bool pushkey(uint8_t charcode, uint8_t scancode) {
    return ring.put(uint16_t(scancode << 8 | charcode));
}

void pressbreak() { ring.ctrlbreak(breakflag); }

void schedulestages(const uint16_t* batches, int length, int snapstage, uint8_t* snapshot) {
    schedule = batches;
    schedulelength = length;
    snapat = snapstage;
    snapbuffer = snapshot;
    afterdrain = false;
    startstage(0);
}

const KeyboardLog& keyboardlog() { return log; }
int keyswaiting() { return int(ring.waiting()); }

bool bioskeywaiting() {
    ++log.keytests;
    if (ring.waiting() > 0) return true;
    if (schedule == nullptr) return false;
    if (afterdrain) {
        afterdrain = false;
        return false;
    }
    if (testsleft > 0) {
        --testsleft;
        return false;
    }
    if (stage + 1 == snapat && snapbuffer != nullptr) {
        for (uint32_t i = 0; i < WindowBytes; ++i) snapbuffer[i] = framebuffer[i];
    }
    pushkey(' ', typedscan(' '));
    startstage(stage + 1);
    return true;
}

uint16_t bioskeyread() {
    ++log.keyreads;
    if (ring.waiting() == 0) throw DemoEnd{0xEE};  // would wait for ever: a script that ran dry
    uint16_t entry = ring.take();
    if (ring.waiting() == 0) afterdrain = true;
    return entry;
}

void installbreak() {
    ++log.installs;
    log.installed = true;
    ring.breakinstalled = 1;
}

void removebreak() {
    ++log.removals;
    log.installed = false;
    ring.breakinstalled = 0;
}

void writebreakecho() { log.echo += "^C\n"; }

void endprogram(uint8_t status) { throw DemoEnd{status}; }
