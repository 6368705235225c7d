#!/usr/bin/env python3
"""Writes the example settings documents (.vdp) beside this script.

A settings document is a little-endian archive: 32-bit ints, 16-bit words, strings with a length
byte (0xFF and a 16-bit length from 255 on) and Windows-1252 text, lists as a count and the ints.
Run it again after changing a document below; the .vdp files are kept in the repository."""
import os
import struct


def i32(v): return struct.pack('<i', v)
def u16(v): return struct.pack('<H', v)


def s(text):
    data = text.encode('cp1252')
    return (bytes([len(data)]) if len(data) < 255 else b'\xff' + u16(len(data))) + data


def keys(ks): return i32(len(ks)) + b''.join(i32(k) for k in ks)


NO_DATE = u16(0) * 4


def import_document(name, operation, data_file, log_file, fields, match_action=0):
    """An import: comma separated (1), text in double quotes (6), a heading row."""
    out = i32(0) + s(name) + s('') + s('') + i32(1) + i32(6) + keys(fields) + i32(1) + s(log_file)
    out += i32(operation) + s(data_file) + i32(0) + s('') + NO_DATE * 4 + keys([])
    out += i32(0) * 4 + s('') + i32(1) + i32(0) + i32(match_action)
    # Version 5: panel image folder, type and suffix do not matter to an import.
    out += u16(5) + s('') + s('.bmp') + i32(0) + i32(2) + i32(0)
    return out


INGREDIENT_FIELDS = [10000, 10003, 1001, 0, 1, 2, 3, 6, 17, 18, 21, 22, 60, 47, 53, 58, 37,
                     10050, 10045, 10055, 10035, 10030, 10040]
RECIPE_FIELDS = [10000, 10003, 11000, 11001, 12000, 12006, 12002, 12003]
UPDATE_FIELDS = [10003, 60, 10080]

DOCUMENTS = {
    # Ingredient Create (1), keyed by user code; an existing item is replaced under its key.
    'ingredients-create.vdp': import_document('Example ingredients', 1, 'examples/ingredients.txt',
                                              'ingredients-create.log', INGREDIENT_FIELDS),
    # Ingredient Update (0): changes the sodium and notes of two ingredients.
    'ingredients-update.vdp': import_document('Example ingredient update', 0, 'examples/ingredients-update.txt',
                                              'ingredients-update.log', UPDATE_FIELDS),
    # Recipe Create (3): one row per recipe item, the items found by their user codes.
    'recipes-create.vdp': import_document('Example recipes', 3, 'examples/recipes.txt', 'recipes-create.log',
                                          RECIPE_FIELDS),
}

here = os.path.dirname(os.path.abspath(__file__))
for file_name, data in DOCUMENTS.items():
    with open(os.path.join(here, file_name), 'wb') as f:
        f.write(data)
