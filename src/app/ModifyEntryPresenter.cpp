/*
 * Carries the dialog's texts between an existing record and the record to save: the constructors
 * read the stored texts, the setters change them and CopyTo writes them out. For an allergen
 * Accept must come before CopyTo, since only there does the English description take the current
 * name.
 */
#include "app/ModifyEntryPresenter.h"

#include "reference/GroupInfo.h"
#include "reference/HACCPInfo.h"

CModifyEntryPresenter::CModifyEntryPresenter(Subject subject, bool hasSelection, const CHACCPInfo* existing)
    : m_subject(subject), m_hasSelection(hasSelection), m_editing(existing != nullptr) {
  if (existing) m_name = existing->GetName();
}

CModifyEntryPresenter::CModifyEntryPresenter(Subject subject, bool hasSelection, const CBaseFoodGroupInfo* existing)
    : m_subject(subject), m_hasSelection(hasSelection), m_editing(existing != nullptr) {
  if (!existing) return;
  m_name = existing->GetName();
  // The dialog starts from the stored texts, so a description not edited is kept.
  if (subject == Allergen)
    for (int language : {1, 2, 3}) m_descriptions[language] = existing->GetAllergenText(language);
}

QString CModifyEntryPresenter::GetCaption() const {
  static const char* const kNouns[] = {"HACCP", "Group", "Allergen"};
  // kNouns is indexed by Subject, so its order must follow the enum: HACCP 0, Group 1, Allergen 2.
  return (m_editing ? QStringLiteral("Edit ") : QStringLiteral("New ")) + QString::fromLatin1(kNouns[m_subject]);
}

// A language without a stored text gives an empty string; find leaves the map as it is, where
// operator[] would insert an entry.
QString CModifyEntryPresenter::GetDescription(int language) const {
  const auto found = m_descriptions.find(language);
  return found != m_descriptions.end() ? found->second : QString();
}

QString CModifyEntryPresenter::Accept() {
  if (m_name.isEmpty())
    return m_subject == Group ? QStringLiteral("Error in group data") : QStringLiteral("Error in keyword data");
  if (m_subject == Allergen) m_descriptions[1] = m_name;
  return {};
}

void CModifyEntryPresenter::CopyTo(CHACCPInfo& record) const {
  record.SetName(m_name);
  record.SetHACCPType(1);
  record.SetIsHeading(m_kind == Folder);
}

void CModifyEntryPresenter::CopyTo(CBaseFoodGroupInfo& group) const {
  group.SetName(m_name);
  group.SetGroupType(m_subject == Allergen ? 5 : 1);
  group.SetIsHeading(m_kind == Folder);
  // All three languages are passed on, one without a description as an empty text.
  if (m_subject == Allergen)
    for (int language : {1, 2, 3}) group.SetAllergenText(language, GetDescription(language));
}

QString CModifyEntryPresenter::DescriptionPrompt(const QString& languageName) {
  return QStringLiteral("Edit the Description for the ") + languageName + QStringLiteral(" language");
}

QString CModifyEntryPresenter::CheckDescription(const QString& text) {
  return text.isEmpty() ? QStringLiteral("Must supply a description") : QString();
}
