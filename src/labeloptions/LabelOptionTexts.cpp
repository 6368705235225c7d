// The panel texts every label option composes alike, whatever its country: fixed texts by
// language, lines joining the first and second label language, and the footnote listing the
// insignificant nutrients.
#include <vector>

#include "labeloptions/LabelDisplayRules.h"
#include "labeloptions/LabelOption.h"

namespace {
QString ByLanguage(int language, const char* english, const char* french, const char* spanish,
                   const QString& other = QString()) {
  switch (language) {
    case 1:
      return QString::fromUtf8(english);
    case 2:
      return QString::fromUtf8(french);
    case 3:
      return QString::fromUtf8(spanish);
    default:
      return other;
  }
}
}  // namespace

QString CLabelOption::GetContainsText(int language) {
  return ByLanguage(language, "Contains ", "Contient ", "Contiene ");
}

QString CLabelOption::GetAbbreviatedDVText(int language) {
  return ByLanguage(language, "DV", "VQ", "VD", QStringLiteral("Undefined Abbreviated DV"));
}

QString CLabelOption::GetContributesAdditionalText(int language) {
  return ByLanguage(language, " contributes an additional", " undefined french contributes and additional",
                    " contribue un adicional");
}

QString CLabelOption::GetDailyValueNotEstablishedText(int language) const {
  const CLabelDisplayRules* rules = GetAllDisplayRules().FindRules(0);
  const auto* option = rules ? dynamic_cast<const CLabelDisplayOptionEnum*>(rules->FindOption(1024)) : nullptr;
  const int choice = GetEnumOption(1024);
  if (!option || !option->FindEnum(choice)) return QString();
  const char* english =
      (choice == 2 || choice == 4) ? "Daily Value (DV) not established." : "Daily Value not established.";
  return ByLanguage(language, english, "undefined french Daily Value not established",
                    "Valores Diarios no están establecidos.");
}

namespace {
template <class F>
QString Joined(const CLabelOption& option, F text) {
  QString line = text(option.GetPrimaryLanguage());
  if (option.GetBilingual()) line += QStringLiteral(" / ") + text(option.GetSecondaryLanguage());
  return line;
}
}  // namespace

QString CLabelOption::GetNutritionFactsLine() const {
  return Joined(*this, [this](int l) { return GetNutritionFactsText(l); });
}

QString CLabelOption::GetSupplementFactsLine() const {
  return Joined(*this, [this](int l) { return GetSupplementFactsText(l); });
}

QString CLabelOption::GetAmountPerServingLine(bool shortText) const {
  return Joined(*this, [this, shortText](int l) { return GetAmountPerServingText(l, shortText); });
}

QString CLabelOption::GetPercentDailyValueLine(bool shortText) const {
  return Joined(*this, [this, shortText](int l) { return GetPercentDailyValueText(l, shortText); });
}

QString CLabelOption::GetNotSignificantProteinLine() const {
  return Joined(*this, [this](int l) { return GetNotSignificantProteinText(l); });
}

QString CLabelOption::GetInsignificantFootnoteLine(int language) const {
  // The nutrients the footnote names: the core nutrients stand in the panel itself, and a nutrient
  // without a line has no text.
  struct Named {
    int key;
    QString text;
  };
  std::vector<Named> named;
  for (int i = 0; i < GetInsignificantNutrientCount(); ++i) {
    const int key = GetInsignificantNutrient(i);
    LabelLineInfo line;
    if (IsSimplifiedFormatNutrient(key) || !GetNutrientLine(key, line)) continue;
    named.push_back({key, line.GetRunningText(language)});
  }
  if (named.empty()) return QString();
  // The joining word and the punctuation follow the positions among the nutrients named, so that a
  // nutrient left out leaves no "and" or comma without a nutrient after it.
  QString text = GetNotSignificantSourceText(language);
  const size_t n = named.size();
  for (size_t i = 0; i < n; ++i) {
    text += QLatin1Char(' ');
    if (i == n - 1 && n > 1) text += GetAndText(language) + QLatin1Char(' ');
    text += named[i].text;
    if (UsesLinearPunctuation(named[i].key)) {
      if (i == n - 1)
        text += QLatin1Char('.');
      else if (i != n - 2)
        text += QLatin1Char(',');
    }
  }
  return text;
}
