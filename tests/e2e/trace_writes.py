"""The memory bytes a program wrote to the central, read back from its QUILLON_TRACE file."""


def written_bytes(trace_path):
    """Address -> byte of every configuration write frame the PC sent.

    A write frame on the wire: 06, length, address high, address low, selector 01, the bytes, CRC.
    """
    written = {}
    for line in open(trace_path):
        fields = line.split()
        if len(fields) < 3 or fields[1] != "PC>" or fields[2] != "06":
            continue
        frame = [int(b, 16) for b in fields[2:]]
        if frame[4] != 1:
            continue
        address = (frame[2] << 8) | frame[3]
        for i, value in enumerate(frame[5:5 + frame[1] - 3]):
            written[address + i] = value
    return written
