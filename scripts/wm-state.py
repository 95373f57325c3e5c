#!/usr/bin/env python3
"""Keeps the ICCCM WM_STATE of the top-level windows on a display without a
window manager (the tests' Xvfb displays), and does nothing else.

Wine hides or destroys a top-level window that a window manager would manage
(frames, dialogs, message boxes) only after the window manager has put it in
its normal state, and waits up to two seconds for that; without a window
manager every such window costs those two seconds. This sets the state a
window manager sets: on mapping the initial state from the window's WM_HINTS
(normal unless it asks to start iconic), on unmapping withdrawn. It neither
moves, decorates, focuses nor reparents a window, so the windows stay where
and as Wine puts them, as without a window manager.

usage: wm-state.py  (DISPLAY names the display; prints "ready" once it
watches, and ends when the display ends)
"""
import ctypes
import ctypes.util
import sys

# By its usual name first: find_library runs other programs to search.
try:
    xlib = ctypes.CDLL("libX11.so.6")
except OSError:
    xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XInternAtom.restype = ctypes.c_ulong
xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
xlib.XGetWMHints.restype = ctypes.c_void_p
xlib.XGetWMHints.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xlib.XFree.argtypes = [ctypes.c_void_p]
xlib.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                 ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
xlib.XFlush.argtypes = [ctypes.c_void_p]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
# A window gone before its state is set is no error worth ending for.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
xlib.XSetErrorHandler.argtypes = [ERROR_HANDLER]

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
DESTROY_NOTIFY, UNMAP_NOTIFY, MAP_NOTIFY = 17, 18, 19
PROP_MODE_REPLACE = 0
WITHDRAWN_STATE, NORMAL_STATE, ICONIC_STATE = 0, 1, 3
STATE_HINT = 1 << 1


class MapEvent(ctypes.Structure):
    """The fields XMapEvent, XUnmapEvent and XDestroyWindowEvent share (the rest of XEvent's 192 bytes follows)."""
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("flag", ctypes.c_int), ("pad", ctypes.c_char * 140)]


class WMHints(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_long), ("input", ctypes.c_int), ("initial_state", ctypes.c_int)]


def main():
    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("wm-state: cannot open the display")
    ignore_errors = ERROR_HANDLER(lambda _display, _error: 0)
    xlib.XSetErrorHandler(ignore_errors)
    root = xlib.XDefaultRootWindow(display)
    wm_state = xlib.XInternAtom(display, b"WM_STATE", 0)
    xlib.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY_MASK)
    xlib.XSync(display, 0)
    # Ready: whoever started this may now start programs on the display.
    print("ready", flush=True)
    managed = set()

    def set_state(window, state):
        data = (ctypes.c_ulong * 2)(state, 0)  # the state and no icon window
        xlib.XChangeProperty(display, window, wm_state, wm_state, 32, PROP_MODE_REPLACE, data, 2)
        xlib.XFlush(display)

    event = MapEvent()
    while True:
        xlib.XNextEvent(display, ctypes.byref(event))  # ends the process when the display ends
        if event.event != root:
            continue
        if event.type == MAP_NOTIFY and not event.flag:  # flag: override-redirect
            state = NORMAL_STATE
            hints = xlib.XGetWMHints(display, event.window)
            if hints:
                h = WMHints.from_address(hints)
                if h.flags & STATE_HINT and h.initial_state == ICONIC_STATE:
                    state = ICONIC_STATE
                xlib.XFree(hints)
            managed.add(event.window)
            set_state(event.window, state)
        elif event.type == UNMAP_NOTIFY and event.window in managed:
            managed.discard(event.window)
            set_state(event.window, WITHDRAWN_STATE)
        elif event.type == DESTROY_NOTIFY:
            managed.discard(event.window)


if __name__ == "__main__":
    main()
