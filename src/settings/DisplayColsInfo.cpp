/*
 * Reads and writes a displayed-columns choice as text: a display order, a ':', then a T or F flag
 * per column index up to a ';'. Two fixed tables supply string ids, captions and widths, so a
 * saved text carries only indexes and flags. The combined reader passes one position through the
 * primary choice, then the clinical one, and hands what remains to the nutrient keys; that
 * sequence must match the one used for writing.
 */
#include "settings/DisplayColsInfo.h"

#include <QStringList>

#include "util/CNumbers.h"

// Shows primary columns 0, 1, 2 and 4 and clinical columns 0 and 3 to 7. Nothing follows the last
// ';', so reading it adds no nutrient keys.
const char* const IDS_DEFAULT_COLS_INFO_STRING =
    "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21: T, T, T, F, T, F, F, F, F, F, F, F, F, F, F, "
    "F,F,F,F,F,F,F;0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27: T, F, F, T, T, T, "
    "T, T, F, F, F, F, F, F, F, F, F, F, F, F, F, F, F, F, F, F, F, F;";

namespace {

struct ColumnDef {
  int stringId;
  const char* definition;
};

// A row's position is the column index that saved texts refer to, so moving or removing a row
// changes what an existing text means. Row 0 is also the one IsAlwaysShown picks.
const ColumnDef kPrimary[] = {
    {58492, "Item Name, 192"},    {58493, "Quantity, 70"},         {58494, "Measure, 70"},
    {118, "Common Name, 70"},     {58490, "TARQ Code, 90"},        {58491, "User Code, 70"},
    {58496, "% Weight, 70"},      {58495, "Total Weight (g), 70"}, {58540, "Yield Weight (g), 70"},
    {58497, "Comments, 140"},     {58501, "USDA Code, 70"},        {58544, "Cost, 70"},
    {58558, "Product, 150"},      {58557, "Supplier, 150"},        {58502, "Create Date, 70"},
    {58597, "Modify Date, 100"},  {58500, "Alternate Name, 140"},  {59407, "Alternate Text, 140"},
    {59410, "French Name, 140"},  {59408, "French Text, 140"},     {59411, "Spanish Name, 140"},
    {59409, "Spanish Text, 140"},
};

// Captions must stay free of commas, because the reader takes the first comma as the end of the
// caption.
const ColumnDef kClinical[] = {
    {58597, "Modify Date, 100"},
    {58608, "Notes, 150"},
    {58625, "Medications, 150"},
    {58598, "Weight, 80"},
    {58601, "BP - Systolic (mmHg), 140"},
    {58602, "BP - Diastolic (mmHg), 145"},
    {58599, "Glucose - Venous (mg/dl), 170"},
    {58600, "Glucose - Capillary (mg/dl), 180"},
    {58607, "HgbA1c (%), 70"},
    {58609, "Albumin (g/dl), 85"},
    {58610, "Transferrin (mg/dl), 105"},
    {58611, "Hemoglobin (g/dl), 105"},
    {58612, "Hematocrit (%), 80"},
    {58613, "Iron (mcg/dl), 80"},
    {58614, "Ferritin (ng/ml), 85"},
    {58615, "TIBC (mcg/dl), 80"},
    {58616, "MCV (mcg/dl), 85"},
    {58617, "Sodium (mEq/l), 90"},
    {58618, "Potassium (mEq/l), 100"},
    {58603, "Cholesterol - Total (mg/dl), 140"},
    {58604, "Cholesterol - HDL (mg/dl), 135"},
    {58605, "Cholesterol - LDL(mg/dl), 135"},
    {58606, "Triglycerides(mg/dl), 110"},
    {58619, "Alkaline Phosphatase (u/l), 145"},
    {58620, "AST (u/l), 65"},
    {58621, "ALT (u/l), 65"},
    {58622, "BUN (mg/dl), 75"},
    {58623, "Creatinine (mg/dl), 100"},
};

template <size_t N>
int StringIdOf(const ColumnDef (&table)[N], int index) {
  return index >= 0 && index < static_cast<int>(N) ? table[index].stringId : -1;
}
template <size_t N>
QString DefinitionOf(const ColumnDef (&table)[N], int index) {
  return index >= 0 && index < static_cast<int>(N) ? QString::fromLatin1(table[index].definition) : QString();
}

// Accepts ASCII digits only; QChar::isDigit would also let through digits of other scripts.
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

QString CDisplayColsOrderList::ToString() const {
  QStringList parts;
  for (int v : m_order) parts << QString::number(v);
  return parts.join(QLatin1Char(','));
}

void CDisplayColsOrderList::FromString(const QString& text) {
  // Splitting an empty text still yields one empty piece, which would add an entry.
  if (text.isEmpty()) return;
  for (const QString& piece : text.split(QLatin1Char(','))) m_order.append(cnum::StrToLong(piece));
}

// Counts the stored flags alone, without asking IsAlwaysShown.
int CDisplayColsInfo::GetShownCount() const {
  int n = 0;
  for (const CDisplayColInfo& c : m_columns)
    if (c.shown) ++n;
  return n;
}

// The flags follow the column index, not the display position: order 2,0,1 with column 1 hidden
// gives "2,0,1: T, F, T;". The reader expects as many flags as order entries, so both lists must
// have the same length for the text to read back.
QString CDisplayColsInfo::ToString() const {
  QString text = CDisplayColsOrderList::ToString() + QLatin1Char(':');
  for (int k = 0; k < m_columns.size(); ++k) {
    if (k > 0) text += QLatin1Char(',');
    text += (m_columns[k].shown || IsAlwaysShown(k)) ? QStringLiteral(" T") : QStringLiteral(" F");
  }
  return text + QLatin1Char(';');
}

// Works directly on the members, so after false the order, the columns and pos may already have
// changed.
bool CDisplayColsInfo::FromString(const QString& text, qsizetype& pos) {
  const int definitions = GetDefinitionCount();
  // The display order, up to the ':'.
  m_order.clear();
  for (;;) {
    while (pos < text.size() && text[pos] == QLatin1Char(' ')) ++pos;
    qsizetype end = pos;
    while (end < text.size() && text[end] != QLatin1Char(',') && text[end] != QLatin1Char(':')) {
      if (!IsDigit(text[end])) return false;
      ++end;
    }
    // Without a ':' ahead the order is incomplete; this also keeps text[end] below within the
    // text.
    if (end >= text.size()) return false;
    const int index = cnum::StrToLong(QStringView(text).mid(pos, end - pos));
    // Checked before appending: with 22 definitions, index 22 fails and so does a 23rd entry. A
    // repeated index is accepted.
    if (index >= definitions || m_order.size() >= definitions) return false;
    m_order.append(index);
    const bool last = text[end] == QLatin1Char(':');
    pos = end + 1;
    if (last) break;
  }
  // A flag per column index.
  m_columns.clear();
  // Flag k belongs to column k, whatever stands at place k of the order. The order is no longer
  // than the table, so k has a definition.
  for (int k = 0; k < m_order.size(); ++k) {
    qsizetype end = pos;
    while (end < text.size() && text[end] != QLatin1Char(',') && text[end] != QLatin1Char(';')) ++end;
    // Only the last flag may run to the end of the text without a separator.
    if (end >= text.size() && k < m_order.size() - 1) return false;
    qsizetype b = pos;
    while (b < end && text[b] == QLatin1Char(' ')) ++b;
    const QStringView token = QStringView(text).mid(b, end - b);
    CDisplayColInfo column;
    if (token == QLatin1String("T"))
      column.shown = 1;
    else if (token == QLatin1String("F"))
      column.shown = 0;
    else
      return false;
    column.stringId = GetColumnStringId(k);
    const QString definition = GetColumnDefinition(k);
    // "Item Name, 192" is cut at 9: the name is "Item Name" and the width is read from " 192".
    qsizetype cut = definition.indexOf(QLatin1Char(','));
    if (cut < 0) cut = definition.indexOf(QLatin1Char(';'));
    if (cut < 0) return false;
    column.name = definition.left(cut);
    column.width = cnum::StrToLong(QStringView(definition).mid(cut + 1));
    m_columns.append(column);
    // Steps over the separator so that the next choice starts right behind it, but never past the
    // end of the text.
    pos = end < text.size() ? end + 1 : end;
  }
  return true;
}

int CPrimaryDisplayColsInfo::GetColumnStringId(int columnIndex) const { return StringIdOf(kPrimary, columnIndex); }
QString CPrimaryDisplayColsInfo::GetColumnDefinition(int columnIndex) const {
  return DefinitionOf(kPrimary, columnIndex);
}
int CPrimaryDisplayColsInfo::GetDefinitionCount() const { return static_cast<int>(std::size(kPrimary)); }

int CClinicalDisplayColsInfo::GetColumnStringId(int columnIndex) const { return StringIdOf(kClinical, columnIndex); }
QString CClinicalDisplayColsInfo::GetColumnDefinition(int columnIndex) const {
  return DefinitionOf(kClinical, columnIndex);
}
int CClinicalDisplayColsInfo::GetDefinitionCount() const { return static_cast<int>(std::size(kClinical)); }

// A failure in the clinical part leaves the primary choice already replaced. The nutrient keys are
// not cleared first, so reading "12,5" as the rest into an object that holds 7 gives 7,12,5.
bool CDisplayColsSettings::FromString(const QString& text) {
  qsizetype pos = 0;
  if (!primary.FromString(text, pos)) return false;
  if (!clinical.FromString(text, pos)) return false;
  nutrientKeys.FromString(text.mid(pos));
  return true;
}
