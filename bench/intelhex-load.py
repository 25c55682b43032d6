#!/usr/bin/python3
# Median time Python's intelhex needs to load an Intel-HEX file, for comparison with LoadHex.
import statistics
import sys
import time

from intelhex import IntelHex

path = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
times = []
for _ in range(runs):
    start = time.perf_counter()
    IntelHex(path)
    times.append(time.perf_counter() - start)
print(f"intelhex load of {path}: median {statistics.median(times) * 1000:.2f} ms over {runs} runs")
