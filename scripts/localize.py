#!/usr/bin/env python3
"""Maintain the localisation tables in install/Localize.

  localize.py add TABLE KEY TEXT [KEY TEXT ...]
      Adds keys with their English text to TABLE.properties (Message, Literal,
      ToolTip, Accelerator, Mnemonic) and, when TABLE_ja.properties exists, the
      same text there as a stand-in. A key that exists keeps its text unless
      --replace is given. Safe to run from several shells at once (file lock).

  localize.py merge BASE OURS THEIRS
      Git merge driver: writes the union of both sides' keys into OURS (our
      text wins where both changed one key).

The tables are java.util.Properties files: ISO 8859-1 with \\uXXXX escapes,
CR LF line ends, the header comment kept, keys sorted by UTF-16 code units.
"""
import fcntl
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LOCALIZE = os.path.join(HERE, "..", "install", "Localize")


def unescape(text):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            n = text[i + 1]
            if n == "u":
                out.append(chr(int(text[i + 2:i + 6], 16)))
                i += 6
                continue
            out.append({"t": "\t", "n": "\n", "r": "\r", "f": "\f"}.get(n, n))
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


def escape(text, is_key):
    out = []
    for i, c in enumerate(text):
        if c == " " and (is_key or i == 0):
            out.append("\\ ")
        elif c in "\\=:#!":
            out.append("\\" + c)
        elif c == "\t":
            out.append("\\t")
        elif c == "\n":
            out.append("\\n")
        elif c == "\r":
            out.append("\\r")
        elif c == "\f":
            out.append("\\f")
        elif ord(c) < 0x20 or ord(c) > 0x7E:
            raw = c.encode("utf-16-be")
            for k in range(0, len(raw), 2):
                out.append("\\u%02X%02X" % (raw[k], raw[k + 1]))
        else:
            out.append(c)
    return "".join(out)


def split_line(line):
    i = 0
    while i < len(line):
        if line[i] == "\\":
            i += 2
            continue
        if line[i] in "=:":
            return line[:i], line[i + 1:]
        i += 1
    return line, ""


def read_table(path):
    """Answers (header lines, {key: raw value text}) of one table."""
    header, entries = [], {}
    if not os.path.exists(path):
        return header, entries
    with open(path, encoding="latin-1", newline="") as f:
        lines = f.read().split("\r\n")
    for line in lines:
        if not line:
            continue
        if line.startswith("#") and not entries:
            header.append(line)
            continue
        key, value = split_line(line)
        entries[unescape(key.strip())] = value
    return header, entries


def utf16_key(text):
    return text.encode("utf-16-be")


def write_table(path, header, entries):
    lines = list(header)
    for key in sorted(entries, key=utf16_key):
        lines.append(escape(key, True) + "=" + entries[key])
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="latin-1", newline="") as f:
        f.write("".join(line + "\r\n" for line in lines))
    os.replace(tmp, path)


def add(table, pairs, replace):
    paths = [os.path.join(LOCALIZE, table + ".properties")]
    ja = os.path.join(LOCALIZE, table + "_ja.properties")
    if os.path.exists(ja):
        paths.append(ja)
    if not os.path.exists(paths[0]):
        sys.exit("no table " + paths[0])
    with open(os.path.join(LOCALIZE, ".lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        for path in paths:
            header, entries = read_table(path)
            for key, text in pairs:
                if key in entries and not replace:
                    continue
                entries[key] = escape(text, False)
            write_table(path, header, entries)


def merge(base, ours, theirs):
    _, base_entries = read_table(base)
    header, our_entries = read_table(ours)
    _, their_entries = read_table(theirs)
    for key, value in their_entries.items():
        if key not in our_entries:
            our_entries[key] = value
        elif our_entries[key] == base_entries.get(key) and value != our_entries[key]:
            our_entries[key] = value
    write_table(ours, header, our_entries)


def main(argv):
    replace = "--replace" in argv
    argv = [a for a in argv if a != "--replace"]
    if len(argv) >= 4 and argv[1] == "add" and len(argv[3:]) % 2 == 0:
        pairs = list(zip(argv[3::2], argv[4::2]))
        add(argv[2], pairs, replace)
    elif len(argv) == 5 and argv[1] == "merge":
        merge(argv[2], argv[3], argv[4])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
