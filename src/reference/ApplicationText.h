#pragma once
// Texts of the application by category key (table UApplicationText). The label display rules
// take the extended description of each display option from here.
#include <QString>
#include <memory>
#include <vector>

#include "database/DaxConnectionFwd.h"

class CApplicationText {
 public:
  CApplicationText(int key, const QString& text) : Key(key), Text(text) {}

  int GetKey() const { return Key; }
  QString GetText() const { return Text; }
  void Assign(const CApplicationText& other) {
    Text = other.Text;
    Key = other.Key;
  }
  bool IsValid() const { return !Text.isEmpty() && Key != -1; }

 private:
  int Key;
  QString Text;
};

// The texts in the order of adding; the list owns its entries. Keys need not be unique:
// lookups take the first entry of a key.
class CApplicationTextList {
 public:
  int GetCount() const { return static_cast<int>(Entries.size()); }
  const CApplicationText* GetAt(int index) const;
  // Position of the first entry of the same key and the same text (compared exactly), or
  // GetCount() when there is none.
  int Find(const CApplicationText& entry) const;
  // Takes ownership of a new entry and appends it, true; when an equal entry is present, that
  // entry takes the new one's values, the new one is dropped and the result is false.
  bool Add(std::unique_ptr<CApplicationText> entry);
  // The first entry of the key; when there is none, a new entry of the key with the text " ".
  CApplicationText* GetOrAdd(int key);
  void Clear() { Entries.clear(); }
  // Not empty, and every entry valid.
  bool IsValid() const;

 private:
  std::vector<std::unique_ptr<CApplicationText>> Entries;
};

// Empties the list and fills it with the rows of UApplicationText (CPersist::LoadApplicationTexts:
// one entry per category, a later row's text replacing an earlier one's). 0, or 1 with the
// error text replaced by the failure's text and the connection's provider errors; the entries
// read before a failure stay.
int LoadApplicationTexts(const daxLayer::ConnectionPtr& conn, CApplicationTextList& list, QString& errorText);
