#!/usr/bin/env python3
"""Writes NAME.gz beside each named file of DIR: gzip at its best, with no name or date inside,
so that the same page gives the same bytes.

    precompress.py DIR NAME...
"""
import gzip
import os
import sys


def main():
    root, names = sys.argv[1], sys.argv[2:]
    for name in names:
        with open(os.path.join(root, name), "rb") as f:
            data = gzip.compress(f.read(), compresslevel=9, mtime=0)
        out = os.path.join(root, name + ".gz")
        with open(out + ".part", "wb") as f:
            f.write(data)
        os.replace(out + ".part", out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
