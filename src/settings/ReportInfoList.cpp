/*
 * Builds a list of report entries from a fixed table of kinds, and turns the entries' flags into
 * text and back. Build chooses kind numbers and AddKinds copies the matching table rows into
 * entries with cleared flags. Flag reads and writes by index go through FlagOf, which maps a row
 * number to a field. The flag text holds no kinds or captions, so FromString fits flags to entries
 * by position, and the list must be built in the same order as when the text was written.
 */
#include "settings/ReportInfoList.h"

namespace {

// A command of 0 means the kind has no report for that document type; HasPersonCommand and
// HasRecipeCommand test for it.
struct KindRow {
  const char* caption;
  int person, recipe, ingredient;
};

// The position in this table is the kind number stored in an entry, so a row that moves changes
// the meaning of kinds used elsewhere. Build and AddKinds carry the last index, 12, as a literal.
const KindRow kKinds[13] = {
    {"Person", 10068, 0, 0},
    {"Recipe", 0, 10069, 0},
    {"Bar Graph", 10058, 10057, 0},
    {"Spreadsheet", 10056, 10055, 0},
    {"Single Nutrient", 10060, 10059, 0},
    {"Multi-Column", 10062, 10061, 0},
    {"Calories and Fats Bar Graph", 10067, 10066, 0},
    {"Calories and Fats Pie Chart", 10065, 10064, 0},
    {"Recommendations", 10063, 0, 0},
    {"Label", 0, 10032, 0},
    {"Ingredient", 0, 0, 10070},
    {"MyPlate", 10071, 10072, 0},
    {"Spreadsheet (Label Rounded)", 0, 10074, 0},
};

int* FlagOf(CReportInfo& e, int row) {
  switch (row) {
    case 0:
      return &e.flags0;
    case 1:
      return &e.flags1;
    case 2:
      return &e.flags2;
    default:
      return nullptr;
  }
}

}  // namespace

void CReportInfoList::Build(int mode) {
  // An unknown mode leaves this empty, so nothing is added. Entries are appended to those already
  // there; SetDefault clears first for that reason.
  QList<int> kinds;
  if (mode == 1) {
    for (int k = 1; k <= 12; ++k)
      if (k != 8) kinds << k;
  } else if (mode == 2) {
    for (int k = 0; k <= 12; ++k) kinds << k;
  }
  AddKinds(kinds);
}

void CReportInfoList::SetDefault(int mode) {
  m_entries.clear();
  Build(mode);
}

void CReportInfoList::AddKinds(const QList<int>& kindIndexes) {
  for (int k : kindIndexes) {
    if (k < 0 || k > 12) continue;
    CReportInfo e;
    e.name = QString::fromLatin1(kKinds[k].caption);
    e.personCommand = kKinds[k].person;
    e.recipeCommand = kKinds[k].recipe;
    e.ingredientCommand = kKinds[k].ingredient;
    e.kind = k;
    m_entries.append(e);
  }
}

CReportInfo CReportInfoList::GetAt(int index) const {
  if (index < 0 || index >= m_entries.size()) return CReportInfo();
  return m_entries[index];
}

CReportInfo CReportInfoList::FindByKind(int kind) const {
  for (const CReportInfo& e : m_entries)
    if (e.kind == kind) return e;
  return CReportInfo();
}

int CReportInfoList::GetFlag(int index, int row) const {
  if (index < 0 || index >= m_entries.size()) return 0;
  // FlagOf takes a non-const reference, so this const method hands it a copy of the entry.
  CReportInfo e = m_entries[index];
  const int* f = FlagOf(e, row);
  return f ? *f : 0;
}

void CReportInfoList::SetFlag(int index, int row, int value) {
  if (index < 0 || index >= m_entries.size()) return;
  if (int* f = FlagOf(m_entries[index], row)) *f = value;
}

void CReportInfoList::SetFlagByKind(int kind, int row, int value) {
  for (int i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i].kind == kind) {
      SetFlag(i, row, value);
      return;
    }
  }
}

void CReportInfoList::ClearFlags() {
  for (CReportInfo& e : m_entries) e.flags0 = e.flags1 = e.flags2 = 0;
}

QString CReportInfoList::ToString() const {
  QString text;
  for (int row = 0; row < 3; ++row) {
    // With two entries and only the first flagged in row 0, the text is " T, F; F, F; F, F;". An
    // empty list gives ";;;".
    for (int i = 0; i < m_entries.size(); ++i) {
      if (i > 0) text += QLatin1Char(',');
      text += GetFlag(i, row) == 1 ? QStringLiteral(" T") : QStringLiteral(" F");
    }
    text += QLatin1Char(';');
  }
  return text;
}

bool CReportInfoList::FromString(const QString& text) {
  qsizetype pos = 0;
  const int count = static_cast<int>(m_entries.size());
  for (int row = 0; row < 3; ++row) {
    for (int i = 0; i < count; ++i) {
      qsizetype end = pos;
      while (end < text.size() && text[end] != QLatin1Char(',') && text[end] != QLatin1Char(';')) ++end;
      // The very last flag may end with the text itself; an earlier one needs a separator after
      // it.
      const bool last = row == 2 && i == count - 1;
      if (end >= text.size() && !last) return false;
      qsizetype b = pos;
      while (b < end && text[b] == QLatin1Char(' ')) ++b;
      const QStringView token = QStringView(text).mid(b, end - b);
      if (token == QLatin1String("T"))
        SetFlag(i, row, 1);
      else if (token == QLatin1String("F"))
        SetFlag(i, row, 0);
      else
        return false;
      pos = end + 1;
    }
  }
  return true;
}

void CReportInfoList::Copy(const CReportInfoList& other) {
  // Holding the other list's entries first keeps the append well defined when a list is copied
  // onto itself, which doubles it.
  const QList<CReportInfo> entries = other.m_entries;
  m_entries.append(entries);
}
