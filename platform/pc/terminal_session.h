// A terminal held by a full-screen program for the whole of its run: the keyboard mode, the
// signals, the give-back on every way out, Ctrl-Z and the size. It knows nothing of what is drawn:
// the program says which bytes take the terminal and which give it back, and draws the rest itself
// through the output buffer here.
//
// One session a process, as signals are the process's. Signals only write a byte to a pipe, and
// waitterminal acts on them in normal context: Ctrl-Z gives the terminal back and stops, SIGCONT
// takes it again, and both these and a resize come back as Redraw (the program then draws its
// whole screen); every signal that would end the program gives the terminal back first and then
// ends it by that same signal. Crash signals cannot wait: they write the give-back, prepared in
// advance, and die at once. On the way out by a signal the output the terminal has not taken yet
// is dropped, so that the give-back reaches even a terminal that has stopped reading.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

// Opens the session on infd and outfd (both terminals): the signal pipe, the handlers and an
// exit hook that gives the terminal back. Nothing is written yet: taketerminal does that. False
// when the signal pipe cannot be made.
bool opensession(int infd, int outfd);

// The bytes that take the terminal (a second screen, the cursor hidden, ...) and those that give
// it back as it was; they may change while the session is open (the cursor hidden later, say).
void sessionstrings(const std::string& take, const std::string& giveback);

// Takes the terminal: its modes as found are kept for giving back, the keyboard is put in the
// PC's mode (bytes as they come, no echo, no line editing, no flow control, the interrupt and
// suspend keys still signals; output LF stays a line feed) and the take bytes are queued.
void taketerminal();

// The bytes waiting to be sent; sendterminal sends them all, waiting for a terminal slow to read
// until an ending signal comes (waitterminal then acts on it).
std::string& terminalout();
void sendterminal();

// The terminal's size; false when it cannot be told.
bool terminalsize(int& cols, int& rows);

// What a wait for the terminal comes back with.
enum class TerminalEvent {
    Input,    // bytes to read (readterminal)
    Silence,  // the timeout passed with nothing
    Redraw,   // resized, or taken again after a stop: the whole screen must be drawn again
};

// Waits until the keyboard has bytes, the timeout passes (-1: none) or the screen must be
// redrawn. An ending signal ends the program here, the terminal given back first.
TerminalEvent waitterminal(int timeoutms);

// Reads up to room bytes that waitterminal said were there; 0 when there were none after all. A
// terminal that is gone (end of file, an error) ends the program as a hangup does.
size_t readterminal(uint8_t* bytes, size_t room);

// Gives the terminal back, queued output and the give-back bytes sent first, and closes the
// session. Does nothing when it is not open.
void closesession();

// Gives the terminal back and ends the program by the signal sig (a shell reports 128 + sig).
[[noreturn]] void leaveterminal(int sig);
