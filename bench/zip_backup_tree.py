#!/usr/bin/env python3
"""Source tree for the ZIP backup benchmark.

generate ROOT FILES FOLDERS: ROOT gets FOLDERS folders holding FILES files of
mixed kinds (prose, source code, already-compressed data, some named .zip or
.gz), sizes spread from 1 KB to 384 KB, about 64 KB each on average.
"""
import os
import random
import sys
import zlib

SEED = 20261213
WORDS = ("the of and to in a is that for it as was with be by on not he this are or his from at which but have "
         "an had they you were their one all we can her has there been if more when will would who so no backup "
         "folder archive schedule destination source synchronisation remote compressed window settings "
         "language").split()
IDENTS = "item count path result buffer size index name task entry offset length handle flags m_window".split()


def lines_of(rnd, make, count, *args):
    return [make(rnd, *args) for _ in range(count)]


def vocabulary(rnd):
    # The common words, then a few thousand made of syllables: a vocabulary
    # like that of real prose, Zipf-weighted.
    syllables = "ba ce di fo gu ha ke li mo nu pa re si to vu wa ye zo an er in on us st ch th".split()
    words = WORDS + ["".join(rnd.choices(syllables, k=rnd.randrange(1, 5))) for _ in range(6000)]
    return words, [1.0 / (i + 1) for i in range(len(words))]


def prose_line(rnd, vocabulary):
    words, weights = vocabulary
    return " ".join(rnd.choices(words, weights, k=rnd.randrange(4, 30))) + ".\n"


def code_line(rnd):
    a, b = rnd.choice(IDENTS), rnd.choice(IDENTS)
    return rnd.choice([
        "    if (%s < %s) {\n" % (a, b),
        "        %s = %s + %d;\n" % (a, b, rnd.randrange(4096)),
        "    // %s holds the %s of the current entry\n" % (a, b),
        "        return %s->%s(%d);\n" % (a, b, rnd.randrange(10)),
        "    }\n",
        "    for (int %s = 0; %s < %s; %s++)\n" % (a, a, b, a),
    ])


def text(rnd, pool, size):
    # Lines drawn from a large pool: text that repeats like real text does.
    out = "".join(rnd.choices(pool, k=size // 40 + 1))
    while len(out) < size:
        out += "".join(rnd.choices(pool, k=size // 40 + 1))
    return out[:size].encode()


def packed(rnd, pool, size):
    data = zlib.compress(text(rnd, pool, size * 3), 9) + rnd.randbytes(size // 4)
    return data[:size]


def generate(root, files, folders):
    rnd = random.Random(SEED)
    prose_pool = lines_of(rnd, prose_line, 20000, vocabulary(rnd))
    code_pool = lines_of(rnd, code_line, 5000)
    paths = []
    for i in range(folders):
        path = os.path.join(root, "part %03d" % (i // 10), "folder %04d" % i)
        os.makedirs(path)
        paths.append(path)
    for i in range(files):
        size = int(1024 * 384 ** rnd.random())  # log-uniform, 1 KB to 384 KB, 64 KB on average
        kind = rnd.randrange(10)
        if kind < 4:
            data, ext = text(rnd, prose_pool, size), ".txt"
        elif kind < 7:
            data, ext = text(rnd, code_pool, size), ".cpp"
        else:
            data, ext = packed(rnd, prose_pool, size), rnd.choice([".dat", ".png", ".zip", ".gz"])
        with open(os.path.join(paths[i % folders], "file %05d%s" % (i, ext)), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    if len(sys.argv) != 5 or sys.argv[1] != "generate":
        sys.exit(__doc__)
    generate(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
