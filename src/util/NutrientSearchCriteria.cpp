/*
 * Keeps search conditions in order, one per key, and turns them into text and back. The list form
 * joins the criterion forms: ToText calls each criterion's ToText, and FromText cuts the text into
 * items that go through the criterion parser and then Add. A set of keys beside the vector decides
 * whether an item is new.
 */
#include "util/NutrientSearchCriteria.h"

#include "util/CNumbers.h"
#include "util/NumberText.h"

QString NutrientOperatorSymbol(int op) {
  switch (op) {
    case NutrientOpEqual:
      return QStringLiteral("=");
    case NutrientOpGreater:
      return QStringLiteral(">");
    case NutrientOpLess:
      return QStringLiteral("<");
    case NutrientOpGreaterEqual:
      return QStringLiteral(">=");
    case NutrientOpLessEqual:
      return QStringLiteral("<=");
    default:
      return QString();
  }
}

QString CNutrientSearchCriterion::ToText() const {
  // The short format keeps about seven characters, so 1234.5678 is stored as 1234.57 and reads
  // back as that. A negative value leaves the last field empty, which FromText turns into -1.
  return QStringLiteral("%1,%2,%3").arg(NutrientKey).arg(GetOperatorSymbol(), FormatNumber(Value, -2, QString()));
}

void CNutrientSearchCriterion::FromText(const QString& text) {
  if (text.isEmpty()) return;
  const qsizetype first = text.indexOf(QLatin1Char(','));
  const qsizetype last = text.lastIndexOf(QLatin1Char(','));
  // Without a comma the key and the value would be the same text: such a text is no criterion.
  // With one comma the operator field between the commas is empty ("204,2.5": equal to).
  if (first < 0) return;
  NutrientKey = cnum::StrToLong(QStringView(text).left(first));
  double value = -1.0;
  // The value is set again on failure so that it does not depend on what the parser left in it.
  // Fractions are read too: "204,<,1/2" gives 0.5.
  if (!ParseQuantityText(text.mid(last + 1), value)) value = -1.0;
  Value = value;
  const QString op = first == last ? QString() : text.mid(first + 1, last - first - 1);
  if (op == QLatin1String(">"))
    Operator = NutrientOpGreater;
  else if (op == QLatin1String("<"))
    Operator = NutrientOpLess;
  else if (op == QLatin1String(">="))
    Operator = NutrientOpGreaterEqual;
  else if (op == QLatin1String("<="))
    Operator = NutrientOpLessEqual;
  else
    Operator = NutrientOpEqual;
}

CNutrientSearchCriterion* CNutrientSearchCriteria::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return Criteria[static_cast<size_t>(index)].get();
}

int CNutrientSearchCriteria::GetKeyAt(int index) const {
  const CNutrientSearchCriterion* c = GetAt(index);
  return c ? c->GetKey() : -1;
}

CNutrientSearchCriterion* CNutrientSearchCriteria::FindByKey(int key) const {
  for (const auto& c : Criteria)
    if (c->GetKey() == key) return c.get();
  return nullptr;
}

bool CNutrientSearchCriteria::Add(int key, int op, double value) {
  // The set insert is both the duplicate test and the registration, so the vector grows only with
  // a new key. A repeated key leaves the stored operator and value as they were.
  if (Keys.insert(key).second) Criteria.push_back(std::make_unique<CNutrientSearchCriterion>(key, op, value));
  return true;
}

void CNutrientSearchCriteria::Clear() {
  Criteria.clear();
  Keys.clear();
}

bool CNutrientSearchCriteria::Copy(const CNutrientSearchCriteria& other) {
  // Without this test, Clear would empty the source before it is read.
  if (&other == this) return true;
  Clear();
  for (const auto& c : other.Criteria) Add(*c);
  return true;
}

// An empty list gives an empty text, which FromText takes as no change.
QString CNutrientSearchCriteria::ToText() const {
  QString out;
  for (size_t i = 0; i < Criteria.size(); ++i)
    out += Criteria[i]->ToText() + (i + 1 < Criteria.size() ? QLatin1Char(':') : QLatin1Char(';'));
  return out;
}

bool CNutrientSearchCriteria::FromText(const QString& text) {
  if (text.isEmpty()) return true;
  Clear();
  const qsizetype n = text.size();
  qsizetype pos = 0;
  while (pos < n) {
    while (pos < n && text.at(pos) == QLatin1Char(' ')) ++pos;
    if (pos >= n) break;
    // For "204,>=,2.5:203,<,10;" the first item ends at 10, the next starts at 11, and the ';'
    // ends the loop.
    qsizetype end = pos;
    while (end < n && text.at(end) != QLatin1Char(':') && text.at(end) != QLatin1Char(';')) ++end;
    AddFromText(text.mid(pos, end - pos));
    if (end >= n || text.at(end) == QLatin1Char(';')) break;
    pos = end + 1;
  }
  return true;
}
