#!/usr/bin/env python3
"""Writes a deterministic corpus of text files for timing whole-batch runs.

    bench/corpus.py small-many DEST   # 20,000 files of about 4 KB in nested folders
    bench/corpus.py large-few DEST    # 50 files of about 4 MB
    bench/corpus.py one-large DEST [MIB [JOIN]]  # one UTF-8 file of MIB MiB (default 39),
                                                 # JOIN generated lines to a line (default 1)

The same kind and seed always give the same bytes. Files are UTF-8 text with
lines of 20 to 120 characters; about one file in eight uses CR LF breaks and
one in ten is Latin-1 (ISO 8859-1) with accented letters. The target word
"foo" stands at a known rate: about one word in `TARGET_EVERY`, so a literal
replace changes most files and leaves some untouched. Some lines hold the word
"obsolete", for the line-deletion job.
"""

import os
import random
import sys

TARGET_EVERY = 400  # about one "foo" in this many words
OBSOLETE_EVERY = 50  # about one line in this many holds "obsolete"

WORDS = (
    "alpha beta gamma delta river stone cloud forest window garden paper "
    "silver market winter summer letter number signal engine bridge harbor "
    "station orange yellow purple marble copper velvet meadow canyon desert "
    "island valley ocean planet rocket lantern candle mirror shadow thunder"
).split()
LATIN1_WORDS = ["caf\u00e9", "na\u00efve", "r\u00e9sum\u00e9", "\u00fcber", "Stra\u00dfe",
                "gar\u00e7on", "se\u00f1or", "d\u00e9j\u00e0"]

KINDS = {
    # name: (number of files, approximate bytes per file, folder fan-out)
    "small-many": (20_000, 4 * 1024, 20),
    "large-few": (50, 4 * 1024 * 1024, 5),
}


def make_line(rng, latin1):
    length = rng.randint(20, 120)
    words = []
    size = 0
    while size < length:
        roll = rng.randrange(TARGET_EVERY)
        if roll == 0:
            word = "foo"
        elif latin1 and roll < 8:
            word = rng.choice(LATIN1_WORDS)
        else:
            word = rng.choice(WORDS)
        words.append(word)
        size += len(word) + 1
    if rng.randrange(OBSOLETE_EVERY) == 0:
        words.insert(rng.randrange(len(words) + 1), "obsolete")
    return " ".join(words)[:max(length, 20)].rstrip()


def make_text(rng, target_bytes, latin1, crlf):
    lines = []
    size = 0
    while size < target_bytes:
        line = make_line(rng, latin1)
        lines.append(line)
        size += len(line) + (2 if crlf else 1)
    text = ("\r\n" if crlf else "\n").join(lines) + ("\r\n" if crlf else "\n")
    return text.encode("latin-1" if latin1 else "utf-8")


def folder_of(index, fan_out):
    """Nested folders: d<i>/d<j>/ with fan_out entries per level."""
    first = index % fan_out
    second = (index // fan_out) % fan_out
    return os.path.join(f"d{first:02}", f"d{second:02}")


def write_corpus(kind, dest):
    count, size, fan_out = KINDS[kind]
    rng = random.Random(f"morvane-corpus-{kind}")
    for index in range(count):
        latin1 = rng.randrange(10) == 0
        crlf = rng.randrange(8) == 0
        # Sizes vary by a half either way around the kind's size.
        target = rng.randint(size // 2, size + size // 2)
        folder = os.path.join(dest, folder_of(index, fan_out))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, f"file{index:05}.txt"), "wb") as out:
            out.write(make_text(rng, target, latin1, crlf))


def write_one_large(dest, mebibytes, join):
    """One UTF-8 file with LF breaks, written in pieces of about 1 MiB; JOIN
    lines of the generator form one line (long lines keep a huge file below
    the program's limit of lines)."""
    rng = random.Random("morvane-corpus-one-large")
    os.makedirs(dest, exist_ok=True)
    left = mebibytes * 1024 * 1024
    with open(os.path.join(dest, "large.txt"), "wb") as out:
        while left > 0:
            lines = make_text(rng, min(left, 1024 * 1024), False, False).split(b"\n")[:-1]
            piece = b"".join(b" ".join(lines[i:i + join]) + b"\n"
                             for i in range(0, len(lines), join))[:left]
            out.write(piece)
            left -= len(piece)


def main(argv):
    if len(argv) in (3, 4, 5) and argv[1] == "one-large":
        write_one_large(argv[2], int(argv[3]) if len(argv) > 3 else 39,
                        int(argv[4]) if len(argv) > 4 else 1)
        return 0
    if len(argv) != 3 or argv[1] not in KINDS:
        sys.stderr.write(f"usage: {argv[0]} {{{'|'.join(KINDS)}}} DEST\n"
                         f"       {argv[0]} one-large DEST [MIB [JOIN]]\n")
        return 2
    write_corpus(argv[1], argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
