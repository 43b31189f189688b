"""Keys that a test desktop's keyboard does not have, such as the ideographic
space, given a keycode of their own once, and pressed through XTEST.

xdotool types such a keysym by mapping it onto a spare key just before the
press and unmapping it just after; a program that reads the changed map late
sees a key without a symbol, so the press types nothing by timing luck. A key
that stays mapped is what a keyboard with that key has.
"""
import contextlib
import ctypes
import ctypes.util
import time


def _libraries():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    xtst = ctypes.CDLL(ctypes.util.find_library("Xtst"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
    x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
    x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int, ctypes.POINTER(ctypes.c_int)]
    x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                           ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XFree.argtypes = [ctypes.c_void_p]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    return x11, xtst


@contextlib.contextmanager
def _connection(display_name):
    x11, xtst = _libraries()
    display = x11.XOpenDisplay(display_name.encode())
    if not display:
        raise RuntimeError(f"cannot open display {display_name}")
    try:
        yield x11, xtst, display
    finally:
        x11.XCloseDisplay(display)


def add_key(display_name, keysym_name):
    """Maps the keysym onto the lowest keycode that has no symbol (the one
    xdotool would borrow); returns the keycode."""
    with _connection(display_name) as (x11, _, display):
        keysym = x11.XStringToKeysym(keysym_name.encode())
        if not keysym:
            raise ValueError(f"no keysym {keysym_name}")
        first, last = ctypes.c_int(), ctypes.c_int()
        x11.XDisplayKeycodes(display, ctypes.byref(first), ctypes.byref(last))
        count = last.value - first.value + 1
        per_key = ctypes.c_int()
        mapping = x11.XGetKeyboardMapping(display, first.value, count, ctypes.byref(per_key))
        try:
            keycode = next(first.value + i for i in range(count)
                           if not any(mapping[i * per_key.value + j] for j in range(per_key.value)))
        finally:
            x11.XFree(mapping)
        x11.XChangeKeyboardMapping(display, keycode, 1, (ctypes.c_ulong * 1)(keysym), 1)
        x11.XSync(display, 0)
        return keycode


def hold_key(display_name, keycode, seconds):
    """The key goes down, is held `seconds` and comes up, as xdotool's keydown,
    sleep and keyup do."""
    with _connection(display_name) as (x11, xtst, display):
        xtst.XTestFakeKeyEvent(display, keycode, 1, 0)
        x11.XSync(display, 0)
        time.sleep(seconds)
        xtst.XTestFakeKeyEvent(display, keycode, 0, 0)
        x11.XSync(display, 0)
