#include "food/AllergenStatementInfo.h"

#include <algorithm>

void CAllergenStatementInfo::SetText(const QString& text, int language) {
  for (CASData& record : Records)
    if (record.GetLanguage() == language) {
      record.SetText(text);
      return;
    }
}

QString CAllergenStatementInfo::GetText(int language, bool upper) const {
  for (const CASData& record : Records)
    if (record.GetLanguage() == language) return record.GetText(upper);
  return QStringLiteral("not found");
}

void CAllergenStatementInfo::Clear() {
  for (CASData& record : Records) record.Clear();
}

bool CAllergenStatementInfo::IsValid() const {
  return Records.size() == 3 && std::all_of(Records.begin(), Records.end(), [](const CASData& r) { return r.IsValid(); });
}
