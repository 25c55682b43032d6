"""Waits until the program owning an X window has handled the events sent to it so far.

The program answers a ping (_NET_WM_PING, sent as a window manager sends it) in the order of its
events, so its answer comes after it took the clicks and keys before it. Each further ping, sent
once the one before was answered, is answered only after another turn of its event loop, which
first delivers what the turn before posted: a click that leads to another screen, and the screen's
own updates, are done by the last answer. Exit 1 when no answer comes within the patience.
Usage: wait_handled.py WINDOW_ID
"""
import ctypes
import select
import sys
import time

from x11_protocols import CLIENT_MESSAGE, Event, send_protocol, x11

PATIENCE_S = 30
ROUNDS = 4
STRUCTURE_NOTIFY_MASK = 1 << 17
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


def main():
    window = int(sys.argv[1], 0)
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("wait_handled: no X display")
    root = x11.XDefaultRootWindow(display)
    protocols = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    ping = x11.XInternAtom(display, b"_NET_WM_PING", 0)
    # The answer goes to the root window, to whoever listens there for either of these (the
    # program's toolkit has named one or the other in its versions).
    x11.XSelectInput(display, root, STRUCTURE_NOTIFY_MASK | SUBSTRUCTURE_NOTIFY_MASK)
    deadline = time.monotonic() + PATIENCE_S
    for token in range(0x51A0, 0x51A0 + ROUNDS):
        send_protocol(display, window, ping, token, window)
        answered = False
        while not answered:
            while x11.XPending(display) and not answered:
                reply = Event()
                x11.XNextEvent(display, ctypes.byref(reply))
                answered = (reply.client.type == CLIENT_MESSAGE and reply.client.message_type == protocols
                            and reply.client.data[0] == ping and reply.client.data[1] == token)
            remaining = deadline - time.monotonic()
            if not answered and remaining <= 0:
                sys.exit(f"wait_handled: window {window:#x} did not answer within {PATIENCE_S} s")
            if not answered:
                select.select([x11.XConnectionNumber(display)], [], [], remaining)
    x11.XCloseDisplay(display)


main()
