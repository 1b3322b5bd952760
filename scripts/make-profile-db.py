#!/usr/bin/env python3
"""Build the sample profile database install/Profile/Profile.mdb.

  make-profile-db.py [--source DIR] [OUTPUT]

Reads the layout from scripts/profile-db/schema.sql and the rows from one CSV file per table
in scripts/profile-db/, or in DIR (the file's first line names the columns; an empty field is
NULL; a table without a file stays empty; test fixtures use this), and
writes an SQLite file that the profile-database stand-in (libVexPdbAccs7) reads. Rows are
inserted in file order and the file is compacted at the end, so the same sources give the same
bytes with the same SQLite version. OUTPUT defaults to install/Profile/Profile.mdb.
"""
import csv
import os
import sqlite3
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "profile-db")
DEFAULT_OUTPUT = os.path.join(HERE, "..", "install", "Profile", "Profile.mdb")

# Parents before children, so the file reads naturally.
TABLES = [
    "Model", "InnerModel", "Inkset", "InksetInk", "Halftone", "SpecialInkset",
    "SpecialInksetInk", "DeviceProfile", "ProfilePass", "ProfileInk", "ProfileSpecialInkset",
    "InputProfile", "Curve",
]


def load_rows(source, table):
    path = os.path.join(source, table + ".csv")
    if not os.path.exists(path):
        return None, []
    with open(path, newline="", encoding="utf-8") as f:
        reader = csv.reader(f)
        header = next(reader)
        rows = [[None if v == "" else v for v in row] for row in reader]
    return header, rows


def build(output, source=SOURCE):
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    temp = output + ".tmp"
    if os.path.exists(temp):
        os.remove(temp)
    db = sqlite3.connect(temp)
    try:
        db.execute("PRAGMA page_size = 1024")
        with open(os.path.join(SOURCE, "schema.sql"), encoding="utf-8") as f:
            db.executescript(f.read())
        for table in TABLES:
            header, rows = load_rows(source, table)
            if not header:
                continue
            marks = ", ".join("?" for _ in header)
            db.executemany(
                "INSERT INTO %s (%s) VALUES (%s)" % (table, ", ".join(header), marks), rows)
        db.commit()
        db.execute("VACUUM")
    finally:
        db.close()
    os.replace(temp, output)


def main(argv):
    args = argv[1:]
    source = SOURCE
    if len(args) >= 2 and args[0] == "--source":
        source = args[1]
        args = args[2:]
    output = args[0] if args else DEFAULT_OUTPUT
    build(output, source)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
