#!/usr/bin/env python3
"""Writes the example settings documents (.vdp) beside this script: the imports, then the exports.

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


ALL_RECORDS, KEY_FILE = 0, 1


def export_document(name, operation, out_file, log_file, fields, selection=ALL_RECORDS, key_file='',
                    panel_folder='', panel_type='.png'):
    """An export: comma separated (1), texts in double quotes (6), a heading row, the file
    overwritten (write mode 0), empty rows included, two decimal places; label exports write
    their panel images into the panel folder, in the format of the panel type."""
    out = i32(1) + s(name) + s('') + s('') + i32(1) + i32(6) + keys(fields) + i32(1) + s(log_file)
    out += i32(operation) + s(out_file) + i32(selection) + s('') + NO_DATE * 4 + keys([])
    out += i32(0) * 4 + s(key_file) + i32(1) + i32(0) + i32(0)
    # Version 5: panel image folder, type, groups-match-any, decimal places, name suffix.
    out += u16(5) + s(panel_folder) + s(panel_type) + i32(0) + i32(2) + i32(0)
    return out


INGREDIENT_FIELDS = [10001, 10000, 10003, 1001, 0, 1, 2, 3, 6, 17, 18, 21, 22, 60, 47, 53, 58, 37,
                     10050, 10045, 10055, 10035, 10030, 10040]
RECIPE_FIELDS = [10000, 10003, 11000, 11001, 12000, 12006, 12002, 12003]
UPDATE_FIELDS = [10003, 60, 10080]

DOCUMENTS = {
    # Ingredient Create (1), keyed by the items' own keys (those that allergens.xml updates); an
    # existing item is replaced under its key.
    'ingredients-create.vdp': import_document('Example ingredients', 1, 'ingredients.txt',
                                              'ingredients-create.log', INGREDIENT_FIELDS),
    # Ingredient Update (0): changes the sodium and notes of two ingredients.
    'ingredients-update.vdp': import_document('Example ingredient update', 0, 'ingredients-update.txt',
                                              'ingredients-update.log', UPDATE_FIELDS),
    # Recipe Create (3): one row per recipe item, the items found by their user codes.
    'recipes-create.vdp': import_document('Example recipes', 3, 'recipes.txt', 'recipes-create.log',
                                          RECIPE_FIELDS),
    # Ingredient (0): every ingredient, its codes, nutrients per 100 g and its household measure.
    'export-ingredients.vdp': export_document(
        'Example ingredient export', 0, 'ingredients-export.csv', 'ingredients-export.log',
        [10000, 10003, 10001, 0, 1, 2, 3, 6, 17, 18, 21, 22, 60, 10045, 10050, 10055]),
    # Recipe Analysis (1): every recipe's values for one serving.
    'export-recipe-analysis.vdp': export_document(
        'Example recipe analysis', 1, 'recipe-analysis.csv', 'recipe-analysis.log',
        [10000, 10003, 11000, 11001, 11010, 0, 1, 2, 3, 6, 17, 18, 22, 60]),
    # Recipe Ingredients (3): one line per recipe item, the recipes named by user code in a
    # select-by-key file.
    'export-recipe-ingredients.vdp': export_document(
        'Example recipe ingredients', 3, 'recipe-ingredients.csv', 'recipe-ingredients.log',
        [10000, 10003, 12000, 12006, 12002, 12003, 12019, 12020], KEY_FILE, 'recipe-keys.txt'),
    # Recipe Label Rounded Analysis (2): every recipe's label values for one serving, as its
    # panel prints them (calories, fat, sodium, carbohydrate and protein rounded, with their %DV:
    # the nutrient key plus 20000 and 30000), and its nutrition facts panel as a PNG image in the
    # folder "panels" (or NutrFacts=folder).
    'label-export.vdp': export_document(
        'Example label export', 2, 'label-export.csv', 'label-export.log',
        [10000, 10003, 13000, 13001, 13002, 13003, 20000, 20017, 30017, 20060, 30060, 20002, 30002, 20001,
         13004], panel_folder='panels'),
    # Person Summary (4): every person's names, key and values.
    'export-person.vdp': export_document(
        'Example person summary', 4, 'person-summary.csv', 'person-summary.log',
        [15000, 15001, 15002, 15003, 0, 1, 17]),
}

here = os.path.dirname(os.path.abspath(__file__))
for file_name, data in DOCUMENTS.items():
    with open(os.path.join(here, file_name), 'wb') as f:
        f.write(data)
