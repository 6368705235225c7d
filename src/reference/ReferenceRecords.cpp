/*
 * Looks up and splits the texts of a list, tests a nutrient category's key range and name, and
 * turns unusable nutrient amounts into -1.0 both when storing and when reading.
 */
#include "reference/ReferenceRecords.h"

#include "database/PersistReference.h"

#include <cmath>

bool CNutrientCategoryInfo::IsValid() const {
  return NutrientGroupKey >= 60001 && NutrientGroupKey <= 60014 && !NutrientGroupName.isEmpty();
}

QString CStringVector::GetAt(int index) const {
  if (index < 0 || index >= Texts.size()) return QString();
  return Texts.at(index);
}

// Only a piece that has begun is appended, so "a,,b" split at commas gives "a" and "b" with no
// empty text between them.
void CStringVector::AddTokens(const QString& text, const QString& delimiters, int tooLong) {
  if (text.size() >= tooLong) return;
  QString piece;
  bool inPiece = false;
  for (QChar c : text) {
    if (delimiters.contains(c)) {
      if (inPiece) Texts.append(piece.trimmed());
      piece.clear();
      inPiece = false;
    } else {
      piece += c;
      inPiece = true;
    }
  }
  if (inPiece) Texts.append(piece.trimmed());
}

namespace {
// NaN is not below 0.0 in a comparison, so the finite test is what catches it.
double AmountOrNone(double value) { return (!std::isfinite(value) || value < 0.0) ? -1.0 : value; }
}  // namespace

double EncodeNutrientValue(double amount) { return AmountOrNone(amount); }
double DecodeNutrientValue(double stored) { return AmountOrNone(CPersist::DecodeNutrientValue(stored)); }
