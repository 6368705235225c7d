/*
 * Turns plain values into what choice lists, numeric edit boxes and report-section lists need, and
 * back again. The functions work on their arguments alone and keep no state, so they can be called
 * in any order. In the list and number functions -1 stands for nothing: no index, no data, a blank
 * number. The measure choice filters, sorts and then numbers its items, while the merge of section
 * ids starts from the filter that keeps the known ones.
 */
#include "util/DialogHelpers.h"

#include <algorithm>

#include "util/NumberText.h"

QSize ScaleSize(double factor, int width, int height) {
  return QSize(static_cast<int>(width * factor), static_cast<int>(height * factor));
}

int FindComboItemByData(const QList<ComboItem>& items, int data) {
  for (qsizetype i = 0; i < items.size(); ++i)
    if (items[i].data == data) return static_cast<int>(i);
  return -1;
}

int GetComboData(const QList<ComboItem>& items, int index) {
  return index >= 0 && index < items.size() ? items[index].data : -1;
}

int SelectComboItemByData(const QList<ComboItem>& items, int data, int fallbackData) {
  int fallback = -1;
  for (qsizetype i = 0; i < items.size(); ++i) {
    const int d = items[i].data;
    // Data of -1 means no data, so such an item is passed over even when data or fallbackData is
    // itself -1.
    if (d == -1) continue;
    if (d == data) return static_cast<int>(i);
    // The search goes on after a fallback, because an exact match further down must still win.
    // With the data 5, 7, 5, looking for 9 with fallback 5 gives index 2.
    if (d == fallbackData) fallback = static_cast<int>(i);
  }
  return fallback;
}

QList<ComboItem> LanguageComboItems(int labelCountry) {
  QList<ComboItem> items{{QStringLiteral("English"), 1}};
  if (labelCountry == 0) items.append({QStringLiteral("Spanish"), 3});
  if (labelCountry == 1) items.append({QStringLiteral("French"), 2});
  return items;
}

MeasureCombo MeasureComboItems(const QList<MeasureChoice>& measures, int typeMask, int keyToSelect, int keyToFind) {
  QList<MeasureChoice> chosen;
  // Pairs of mask bit and measure type. The bit is not the type number: type 3 has the bit 0x4, so
  // a mask of 0x5 takes the types 1 and 3.
  const int types[][2] = {{0x1, 1}, {0x2, 2}, {0x4, 3}};
  for (const auto& t : types) {
    if (!(typeMask & t[0])) continue;
    for (const MeasureChoice& m : measures)
      if (m.type == t[1]) chosen.append(m);
  }
  // The measures were gathered type by type; the sort mixes them into one order by key. Being
  // stable, it leaves equal keys in the order they were gathered.
  std::stable_sort(chosen.begin(), chosen.end(),
                   [](const MeasureChoice& a, const MeasureChoice& b) { return a.key < b.key; });
  MeasureCombo combo;
  if (typeMask & 0x8) {
    combo.items.append({QStringLiteral("Percent"), -2});
    combo.selected = 0;
  }
  for (const MeasureChoice& m : chosen) {
    // Taken before the append and counted with "Percent", so the first measure has index 1 when
    // that item is present.
    const int index = static_cast<int>(combo.items.size());
    combo.items.append({m.name, m.key});
    // Replaces the preselected "Percent"; if a key occurs twice, the last one counts.
    if (m.key == keyToSelect) combo.selected = index;
    if (m.key == keyToFind) combo.found = index;
  }
  return combo;
}

bool TextToDoubleOrBlank(const QString& text, double& value) {
  if (text.isEmpty()) {
    value = -1;
    return true;
  }
  return TextToDouble(text, value);
}

bool TextToIntOrBlank(const QString& text, int& value) {
  double d = value;
  if (!TextToDoubleOrBlank(text, d)) return false;
  // The cap comes before the cast, since converting a double beyond the range of an int is
  // undefined: 3000000000 gives 2147483647.
  value = (d >= 2147483647.0) ? 2147483647 : static_cast<int>(d);
  return true;
}

bool IsAcceptedNumericEditText(const QString& text) { return text.isEmpty() || IsNumericText(text); }

QChar GetDelimiterChar(int code) {
  switch (code) {
    case 1:
      return QLatin1Char(',');
    case 2:
      return QLatin1Char('~');
    case 3:
      return QLatin1Char('*');
    case 4:
      return QLatin1Char('$');
    case 5:
      return QLatin1Char('#');
    case 6:
    case 7:
      return QLatin1Char('\'');
    case 8:
      return QLatin1Char('|');
    default:
      return QLatin1Char('\t');
  }
}

QChar GetQualifierChar(int code) {
  switch (code) {
    case 0:
      return QLatin1Char('|');
    case 1:
      return QLatin1Char('~');
    case 2:
      return QLatin1Char('*');
    case 3:
      return QLatin1Char('$');
    case 4:
      return QLatin1Char('#');
    case 5:
      return QLatin1Char('\'');
    case 7:
      return QChar(0);
    default:
      return QLatin1Char('"');
  }
}

CLongVector GetDefaultReportSectionIds(int objectType, bool extended) {
  CLongVector ids;
  auto range = [&](int first, int last) {
    for (int id = first; id <= last; ++id) ids.Add(id);
  };
  switch (objectType) {
    case 1:
      range(71, 79);
      break;
    case 2:
      range(31, 32);
      range(34, 37);
      range(39, 45);
      if (extended) {
        range(46, 53);
        ids.Add(56);
      }
      break;
    case 3:
      range(2, 12);
      if (extended) {
        range(13, 18);
        ids.Add(21);
      }
      break;
    default:
      break;
  }
  return ids;
}

CLongVector KeepDefaultReportSectionIds(const CLongVector& userIds, const CLongVector& defaultIds) {
  CLongVector out;
  for (int id : userIds)
    if (defaultIds.Contains(id)) out.Add(id);
  return out;
}

CLongVector MergeDefaultReportSectionIds(const CLongVector& userIds, const CLongVector& defaultIds) {
  CLongVector out = KeepDefaultReportSectionIds(userIds, defaultIds);
  // The test is against the growing result, so an id repeated in the defaults is added once. User
  // ids 5, 3 with defaults 3, 4, 5 give 5, 3, 4.
  for (int id : defaultIds)
    if (!out.Contains(id)) out.Add(id);
  return out;
}

QString SecuritySettingsReadFailureText(const QString& formerErrorText) {
  return QStringLiteral("Failed to read security settings.\r\n ") + formerErrorText;
}
