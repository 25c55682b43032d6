#!/usr/bin/env python3
"""Writes the sample firmware "FB BL 25-14.hex" of the data folder: 4 KiB of program bytes in
16-byte Intel-HEX data records from address 0, then the end record; CR LF line ends. The bytes are
made up but fixed, so the file can be rebuilt identically and a transfer can be checked byte by byte.

    resources/tools/WriteSampleFirmware.py [OUT.hex]
"""
import os
import sys

SIZE = 4096
RECORD = 16
VECTORS = 32


def program():
    # A table of entry addresses (one per vector) in front of pseudo-random code from a fixed seed;
    # the tail of the last page stays erased (0xFF) as a programmer leaves it.
    out = bytearray()
    for k in range(VECTORS):
        target = 0x0040 + 0x18 * k
        out += bytes((target & 0xFF, target >> 8))
    state = 0x2514
    while len(out) < SIZE - 64:
        # xorshift16: deterministic and spread over all byte values.
        state ^= (state << 7) & 0xFFFF
        state ^= state >> 9
        state ^= (state << 8) & 0xFFFF
        out += bytes((state & 0xFF, state >> 8))
    out += b"\xFF" * (SIZE - len(out))
    return bytes(out)


def record(address, kind, data):
    fields = bytes((len(data), address >> 8, address & 0xFF, kind)) + data
    checksum = (-sum(fields)) & 0xFF
    return ":" + (fields + bytes((checksum,))).hex().upper()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data", "LoaderDaten",
                                                              "FB BL 25-14.hex")
    data = program()
    lines = [record(address, 0x00, data[address:address + RECORD]) for address in range(0, SIZE, RECORD)]
    lines.append(record(0, 0x01, b""))
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
