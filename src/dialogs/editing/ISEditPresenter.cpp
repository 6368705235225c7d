/*
 * Keeps a working copy of the statement beside the one loaded, and tracks which language the
 * fields show. Texts reach the working copy on a tab change or on OK; saving happens only in Ok.
 */
#include "dialogs/editing/ISEditPresenter.h"

#include "app/IngredientStatementService.h"
#include "platform/Prompt.h"

CISEditPresenter::CISEditPresenter(const CIngredientStatementInfo& statement, int itemKey)
    : m_statement(statement), m_loaded(statement), m_itemKey(itemKey) {}

void CISEditPresenter::Store(const QString& altName, const QString& text) {
  m_statement.SetAltName(altName, m_language);
  m_statement.SetText(text, m_language);
}

void CISEditPresenter::SwitchLanguage(int language, bool store, const QString& altName, const QString& text,
                                      QString& newAltName, QString& newText) {
  // Must come before m_language changes, or the old texts would land in the new language.
  if (store) Store(altName, text);
  m_language = language;
  newAltName = m_statement.GetAltName(language);
  newText = m_statement.GetText(language);
}

CISEditPresenter::OkResult CISEditPresenter::Ok(const QString& altName, const QString& text) {
  if (!m_changed) return OkResult::Close;
  // Longer texts are refused, not cut.
  if (altName.size() > kAltNameLimit || text.size() > kTextLimit) {
    // The name's limit is reported first: with both too long, the message says 60.
    const int limit = altName.size() > kAltNameLimit ? kAltNameLimit : kTextLimit;
    platform::ShowMessage(QStringLiteral("Enter no more than %1 characters.").arg(limit),
                          platform::PromptIcon::Warning);
    return OkResult::Stay;
  }
  Store(altName, text);
  QString errorText;
  if (!IsForItem()) {
    const int saved = statements::Save(m_statement, m_loaded, errorText);
    if (saved == 0) return OkResult::Close;
    platform::ShowMessage(errorText, saved == 2 ? platform::PromptIcon::Warning : platform::PromptIcon::Error);
    return OkResult::Stay;
  }
  // The success codes differ: Save above answers 0, SaveForItem 1. Here 0 keeps the dialog open
  // without a message.
  const int saved = statements::SaveForItem(m_itemKey, m_statement, m_loaded, errorText);
  if (saved == 1) return OkResult::Close;
  if (saved == -1 || saved == 2)
    platform::ShowMessage(errorText, saved == 2 ? platform::PromptIcon::Warning : platform::PromptIcon::Error);
  return OkResult::Stay;
}
