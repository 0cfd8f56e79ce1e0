#!/usr/bin/env python3
"""Builds a .skn skin (a Qt style sheet compressed in qCompress's format: the
uncompressed length as 4 big-endian bytes, then a zlib stream) from a .qss file."""
import struct
import sys
import zlib

def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_skin.py STYLE.qss OUT.skn")
    data = open(sys.argv[1], "rb").read()
    with open(sys.argv[2], "wb") as out:
        out.write(struct.pack(">I", len(data)) + zlib.compress(data, 9))

if __name__ == "__main__":
    main()
