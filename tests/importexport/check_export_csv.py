#!/usr/bin/env python3
"""Reads the export golden files with Python's csv module, as a spreadsheet or script would, and
checks their rows and columns: the files the export writes must open cleanly in a real reader."""
import csv
import sys
from pathlib import Path

golden = Path(sys.argv[1])
failed = False


def check(name, rows_expected, columns, checks=()):
    global failed
    with open(golden / name, newline='', encoding='utf-8') as f:
        raw = f.read()
    if '\n' in raw.replace('\r\n', ''):
        print(f'FAILED {name}: a line feed without a carriage return')
        failed = True
    with open(golden / name, newline='', encoding='utf-8') as f:
        rows = list(csv.reader(f))
    if len(rows) != rows_expected:
        print(f'FAILED {name}: {len(rows)} rows, expected {rows_expected}')
        failed = True
    for i, row in enumerate(rows):
        if len(row) != columns:
            print(f'FAILED {name}: row {i} has {len(row)} columns, expected {columns}: {row}')
            failed = True
    for row, column, value in checks:
        if rows[row][column] != value:
            print(f'FAILED {name}: row {row} column {column} is {rows[row][column]!r}, expected {value!r}')
            failed = True
    if not failed:
        print(f'ok: {name} ({len(rows)} rows of {columns} columns)')


check('ingredients.csv', 13, 19, [(0, 0, 'Name'), (1, 0, 'Wheat flour, white, all-purpose, enriched'),
                                   (1, 6, ''), (1, 8, '0'), (6, 3, '0')])
check('recipe-analysis.csv', 3, 15, [(1, 0, 'Banana bread'), (1, 14, '')])
check('recipe-ingredients.csv', 15, 11, [(1, 2, 'Wheat flour, white, all-purpose, enriched'),
                                         (14, 10, 'FLI undefined')])
check('qualifiers.csv', 1, 5, [(0, 0, 'Cake "Deluxe", iced'), (0, 3, ''),
                               (0, 4, 'line one\r\nline two\r\nline three')])
check('person-summary.csv', 3, 21, [(1, 1, 'Lee "Jr"'), (1, 11, 'Portland, OR'), (2, 16, '')])
check('person-detail.csv', 4, 9, [(1, 2, 'Day 1'), (2, 4, '120.90'), (3, 4, '')])
sys.exit(1 if failed else 0)
