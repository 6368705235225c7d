#pragma once
// What the dialogs share that is not a widget: the items of the language and measure choices
// and the selection among them, the reading of numeric edit texts, the delimiter and
// text-qualifier characters of the export and import codes, and the default report sections of
// an item kind. The window program fills its combo boxes and edit boxes from these.
#include <QList>
#include <QSize>
#include <QString>

#include "util/LongVector.h"

// The size scaled by a factor, each side truncated to an int.
QSize ScaleSize(double factor, int width, int height);

// One item of a choice list (a combo box): its text and its data.
struct ComboItem {
  QString text;
  int data = -1;
  bool operator==(const ComboItem&) const = default;
};

// The index of the first item with that data, or -1.
int FindComboItemByData(const QList<ComboItem>& items, int data);
// The data of the item at the index, or -1 when the index is not an item (nothing selected).
int GetComboData(const QList<ComboItem>& items, int index);
// The item to select: the first with the data wins; otherwise the last with the fallback data;
// items whose data is -1 are skipped. -1 when none (nothing selected).
int SelectComboItemByData(const QList<ComboItem>& items, int data, int fallbackData);

// "English" (1), then "Spanish" (3) for the United States (country 0) or "French" (2) for
// Canada (country 1).
QList<ComboItem> LanguageComboItems(int labelCountry);

// One measure as the measure choices need it.
struct MeasureChoice {
  int key = 0;
  QString name;
  int type = 0;  // 1 weight, 2 volume, 3 other
};
struct MeasureCombo {
  QList<ComboItem> items;
  int selected = -1;  // the index to select
  int found = -1;     // the index of the key to find
};
// The measure choice: the measures of type 1, 2 and 3 of the list for the mask bits 0x1, 0x2
// and 0x4, by key; with 0x8 first "Percent" (data -2), selected. The measure whose key is
// keyToSelect is selected; `found` is the index of keyToFind.
MeasureCombo MeasureComboItems(const QList<MeasureChoice>& measures, int typeMask, int keyToSelect, int keyToFind);

// An empty text gives -1 and true; otherwise TextToDouble.
bool TextToDoubleOrBlank(const QString& text, double& value);
// TextToDoubleOrBlank; on success the int becomes the value truncated.
bool TextToIntOrBlank(const QString& text, int& value);
// Whether a numeric edit box keeps a new text (an empty one, or one that IsNumericText
// accepts); otherwise the box goes back to its previous text.
bool IsAcceptedNumericEditText(const QString& text);

inline unsigned char BoolToByteMask(bool flag) { return flag ? 255 : 0; }

// Export delimiter codes: 1 ',', 2 '~', 3 '*', 4 '$', 5 '#', 6 and 7 '\'', 8 '|', else tab.
QChar GetDelimiterChar(int code);
// Text-qualifier codes: 0 '|', 1 '~', 2 '*', 3 '$', 4 '#', 5 '\'', 7 none (character 0), else
// '"'.
QChar GetQualifierChar(int code);

// The default report-section ids of an object type: 1 (ingredient) 71 to 79; 2 (recipe) 31,
// 32, 34 to 37, 39 to 45, extended also 46 to 53 and 56; 3 (person) 2 to 12, extended also 13
// to 18 and 21; none for other types.
CLongVector GetDefaultReportSectionIds(int objectType, bool extended);
// The ids of the user's list that are in the default list, in the user's order.
CLongVector KeepDefaultReportSectionIds(const CLongVector& userIds, const CLongVector& defaultIds);
// The same, followed by the default ids that the user's list lacks.
CLongVector MergeDefaultReportSectionIds(const CLongVector& userIds, const CLongVector& defaultIds);

// The error text of the item save's security check when the security settings cannot be read:
// "Failed to read security settings.", a line break, a blank, then what the error text held.
QString SecuritySettingsReadFailureText(const QString& formerErrorText);
