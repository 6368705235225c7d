#pragma once
// The catalogue of the user's preferences that are plain fields of CPreferences: each key's
// name in UPreferences, the field that holds it and its default. The load and the save of the
// rows walk it, and so does CPreferences::Copy, so a preference added here is stored, read and
// copied without being named anywhere else. Keys with rules of their own (the documents, the
// fonts' empty row, the column choices, the label rules and languages ...) are handled by name
// in UserPreferences.cpp.
#include <QString>
#include <span>

#include "platform/LogFont.h"
#include "util/LongVector.h"

class CPreferences;

namespace settings {

// A key stored as the field's own value.
template <class T>
struct ValueKey {
  const char* name;
  T CPreferences::*field;
  T defaultValue;
};
using IntKey = ValueKey<int>;
using RealKey = ValueKey<double>;
using ColourKey = ValueKey<COLORREF>;  // stored as a whole number
// A text whose default is the text given (often the empty text).
struct TextDefault {
  const char* name;
  QString CPreferences::*field;
  const char* defaultValue;
};
// A font; an empty row stands for arial at 10 points.
struct FontKey {
  const char* name;
  LOGFONT CPreferences::*field;
};
// A heading of the dual recommendations; empty, it takes the fixed heading of its group.
struct HeadingKey {
  const char* name;
  QString CPreferences::*field;
  int group;
};
// The groups a new item of one kind joins, as a key list.
struct NewGroupsKey {
  const char* name;
  CLongVector CPreferences::*field;
};

// Flags and whole numbers read and written as they are.
std::span<const IntKey> IntKeys();
// Label keys that the load reads and the save never writes.
std::span<const IntKey> ReadOnlyIntKeys();
std::span<const RealKey> RealKeys();
std::span<const RealKey> ReadOnlyRealKeys();
// Colours, stored as whole numbers.
std::span<const ColourKey> ColourKeys();
std::span<const TextDefault> TextKeys();
std::span<const FontKey> FontKeys();
std::span<const HeadingKey> HeadingKeys();
std::span<const NewGroupsKey> NewGroupKeys();

// Calls visit(field) with the member pointer of every field of the catalogue.
template <class Visit>
void ForEachCataloguedField(Visit&& visit) {
  for (const IntKey& k : IntKeys()) visit(k.field);
  for (const IntKey& k : ReadOnlyIntKeys()) visit(k.field);
  for (const RealKey& k : RealKeys()) visit(k.field);
  for (const RealKey& k : ReadOnlyRealKeys()) visit(k.field);
  for (const ColourKey& k : ColourKeys()) visit(k.field);
  for (const TextDefault& k : TextKeys()) visit(k.field);
  for (const FontKey& k : FontKeys()) visit(k.field);
  for (const HeadingKey& k : HeadingKeys()) visit(k.field);
  for (const NewGroupsKey& k : NewGroupKeys()) visit(k.field);
}

}  // namespace settings
