// window_screen_check close: the desktop's close of a window, apart from the reader's headers
// (Xlib has a KeyCode of its own).
#include <X11/Xlib.h>

#include <stdio.h>
#include <stdlib.h>

int closewindow(const char* id) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return fprintf(stderr, "no display\n"), 2;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = Window(strtoul(id, nullptr, 0));
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, e.xclient.window, False, NoEventMask, &e);
    XCloseDisplay(display);
    return 0;
}

