#!/usr/bin/env python3
"""Python's csv module splitting the stage text that bench_tables writes, tab-delimited, for
comparison with the game's table parser. Reports the best of several runs."""
import argparse
import csv
import io
import os
import tempfile
import time


def split_rows(text):
    cells = 0
    for row in csv.reader(io.StringIO(text, newline=""), delimiter="\t", quoting=csv.QUOTE_NONE):
        cells += len(row)
    return cells


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument(
        "path",
        nargs="?",
        default=os.path.join(tempfile.gettempdir(), "lumora_bench_stage.txt"),
        help="the text written by bench_tables",
    )
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    with open(args.path, encoding="utf-8", newline="") as f:
        text = f.read()
    size = len(text.encode("utf-8"))
    best = None
    cells = 0
    for _ in range(args.runs):
        start = time.perf_counter()
        cells = split_rows(text)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    print(
        f"csv.reader: {size} bytes, {cells} cells, best of {args.runs}: "
        f"{best * 1000:.1f} ms ({size / best / 1e6:.1f} MB/s)"
    )


if __name__ == "__main__":
    main()
