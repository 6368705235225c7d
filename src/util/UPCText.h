#pragma once
// Whether a search text names a UPC barcode: twelve digits, or a pattern of digits and '*'.
#include <QString>

// False for an empty text; true for a 12-character text of digits (no '.'); otherwise true
// only when every character is a digit or '*' and at least one '*' occurs.
bool IsUPCText(const QString& text);
