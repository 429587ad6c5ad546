#!/usr/bin/env python3
"""What the window tests ask the X server, the way a window manager or another program
would: find a top-level window by its title, move and resize it, read its geometry, and
whether another client can still take the pointer.

  xwindow.py wait TITLE SECONDS          waits until the window exists
  xwindow.py geometry TITLE              prints "X Y WIDTH HEIGHT" on the screen
  xwindow.py resize TITLE X Y W H        moves and resizes it
  xwindow.py pointer-free                exit 0 when no client holds the pointer
"""
import ctypes
import ctypes.util
import sys
import time

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
Window = ctypes.c_ulong
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                           ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(ctypes.c_char_p)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XMoveResizeWindow.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XGetGeometry.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(ctypes.c_int),
                             ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_uint),
                             ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ctypes.c_uint),
                             ctypes.POINTER(ctypes.c_uint)]
x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, Window, Window, ctypes.c_int, ctypes.c_int,
                                      ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(Window)]
x11.XGrabPointer.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_uint, ctypes.c_int, ctypes.c_int,
                             Window, ctypes.c_ulong, ctypes.c_ulong]
x11.XUngrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong]

# A window may go away between listing and asking about it: such errors are not fatal.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ERROR_HANDLER(lambda display, event: 0)
x11.XSetErrorHandler.argtypes = [ERROR_HANDLER]
x11.XSetErrorHandler(ignore_errors)

GRAB_SUCCESS = 0
GRAB_MODE_ASYNC = 1
POINTER_MOTION_MASK = 1 << 6


def find(display, title):
    root = x11.XDefaultRootWindow(display)
    root_return, parent = Window(), Window()
    children = ctypes.POINTER(Window)()
    count = ctypes.c_uint()
    if not x11.XQueryTree(display, root, ctypes.byref(root_return), ctypes.byref(parent), ctypes.byref(children),
                          ctypes.byref(count)):
        return None
    found = None
    for i in range(count.value):
        name = ctypes.c_char_p()
        if x11.XFetchName(display, children[i], ctypes.byref(name)) and name.value:
            if name.value.decode("utf-8", "replace") == title:
                found = children[i]
            x11.XFree(name)
        if found:
            break
    if children:
        x11.XFree(children)
    return found


def geometry(display, window):
    root = Window()
    x, y = ctypes.c_int(), ctypes.c_int()
    w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
    x11.XGetGeometry(display, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y), ctypes.byref(w),
                     ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth))
    sx, sy, child = ctypes.c_int(), ctypes.c_int(), Window()
    x11.XTranslateCoordinates(display, window, root, 0, 0, ctypes.byref(sx), ctypes.byref(sy), ctypes.byref(child))
    return sx.value, sy.value, w.value, h.value


def main(args):
    display = x11.XOpenDisplay(None)
    if not display:
        print("cannot open the display", file=sys.stderr)
        return 2
    command = args[0]
    if command == "pointer-free":
        root = x11.XDefaultRootWindow(display)
        result = x11.XGrabPointer(display, root, 0, POINTER_MOTION_MASK, GRAB_MODE_ASYNC, GRAB_MODE_ASYNC, 0, 0, 0)
        x11.XUngrabPointer(display, 0)
        x11.XSync(display, 0)
        return 0 if result == GRAB_SUCCESS else 1
    title = args[1]
    if command == "wait":
        deadline = time.monotonic() + float(args[2])
        while time.monotonic() < deadline:
            if find(display, title):
                return 0
            time.sleep(0.05)
        return 1
    window = find(display, title)
    if not window:
        print("no window titled " + title, file=sys.stderr)
        return 1
    if command == "geometry":
        print(*geometry(display, window))
        return 0
    if command == "resize":
        left, top, width, height = (int(v) for v in args[2:6])
        x11.XMoveResizeWindow(display, window, left, top, width, height)
        x11.XSync(display, 0)
        return 0
    print("unknown command " + command, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
