#!/usr/bin/env python3
"""Writes the .vdp fixtures of the settings-file tests byte by byte, independently of the
program's own writer: little-endian ints and words, length-prefixed Windows-1252 strings
(1 byte below 255, else 0xFF + word), the Unicode form (0xFF, 0xFFFE, length, UTF-16LE)."""
import struct


def i32(v): return struct.pack('<i', v)
def u16(v): return struct.pack('<H', v)


def s(text, unicode=False):
    if unicode:
        data = text.encode('utf-16-le')
        n = len(data) // 2
        return b'\xff' + u16(0xFFFE) + (bytes([n]) if n < 255 else b'\xff' + u16(n)) + data
    data = text.encode('cp1252')
    n = len(data)
    if n < 255:
        return bytes([n]) + data
    assert n < 0xFFFE
    return b'\xff' + u16(n) + data


def keys(ks): return i32(len(ks)) + b''.join(i32(k) for k in ks)
def date(y, m, dow, d): return u16(y) + u16(m) + u16(dow) + u16(d)


def base(op_kind, name, server, db, sep, qual, fields, headings, log, op, iefile, method, crit,
         dates, groups, use, keyfile, empty_rows, write_mode, match, name_unicode=False):
    out = i32(op_kind) + s(name, name_unicode) + s(server) + s(db) + i32(sep) + i32(qual)
    out += keys(fields) + i32(headings) + s(log) + i32(op) + s(iefile) + i32(method) + s(crit)
    out += b''.join(date(*d) for d in dates) + keys(groups)
    out += b''.join(i32(u) for u in use) + s(keyfile) + i32(empty_rows) + i32(write_mode) + i32(match)
    return out


LONG = ('Apple pie ' * 30)  # 300 characters

v5 = base(1, 'Crème brûlée export', 'dbhost', 'TARQDATA', 1, 6, [10000, 10001, 1001, 30129], 1,
          '/var/log/vardolin/export.log', 2, 'C:\\exports\\recipes.txt', 2, LONG,
          [(2024, 1, 1, 15), (2024, 12, 2, 31), (2023, 6, 4, 1), (2026, 12, 0, 13)],
          [3, 2000005], [1, 1, 0, 1], 'keys.txt', 0, 1, 0)
v5 += u16(5) + s('/srv/panels/') + s('.png') + i32(1) + i32(3) + i32(2)

v3 = base(0, 'Ингредиенты', 'localhost', 'food.db', 0, 7, [10000, 10001, 203, 204], 0,
          'import.log', 1, 'D:\\imports\\ingredients.txt', 0, '',
          [(2020, 2, 6, 28), (2020, 2, 6, 29), (2021, 3, 1, 1), (2021, 3, 2, 2)],
          [], [0, 0, 0, 0], '', 1, 0, 3, name_unicode=True)
v3 += u16(3) + s('D:\\imports\\') + s('.gif') + i32(1)

v1 = base(1, 'Old export', 'SERVER\\TARQ', 'TARQDATA', 8, 0, [10000], 1, 'C:\\logs\\old.txt', 0,
          'C:\\data\\out\\export.txt', 1, 'pie',
          [(2005, 12, 6, 31), (2006, 1, 0, 1), (1999, 1, 5, 1), (2000, 2, 2, 29)],
          [7], [1, 0, 1, 0], 'C:\\data\\keys.txt', 1, 0, 1)

for name, data in (('v5.vdp', v5), ('v3.vdp', v3), ('v1.vdp', v1)):
    with open(name, 'wb') as f:
        f.write(data)
