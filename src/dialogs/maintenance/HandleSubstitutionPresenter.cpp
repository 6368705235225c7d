/*
 * Copies what it needs from the two items on construction, so the answers given later do not touch
 * the item objects. Yes and No merely return their numbers, while YesToAll() goes on to the
 * database through searchreplace::ReplaceItems().
 */
#include "dialogs/maintenance/HandleSubstitutionPresenter.h"

#include "app/SearchReplaceService.h"
#include "food/BaseFoodInterface.h"
#include "platform/Prompt.h"

CHandleSubstitutionPresenter::CHandleSubstitutionPresenter(const CBaseFoodInterface& missing,
                                                           const CBaseFoodInterface& substitute, int objectType)
    : m_objectType(objectType) {
  m_missing.Key = missing.GetKey();
  m_missing.YieldKey = missing.GetYieldKey();
  m_missing.Name = missing.GetName();
  m_substitute.Name = substitute.GetName();
  m_substitute.TarqCode = substitute.GetTarqCode();
  m_substitute.DataType = substitute.GetObjectType();
  m_substitute.YieldKey = substitute.GetYieldKey();
  m_substitute.Key = substitute.GetKey();
  m_missingText = missing.GetName();
  m_substituteText = substitute.GetName();
  // Each part is added only when it is present: "Milk" without a product name but with the
  // supplier "Farm" becomes "Milk - Farm".
  if (!substitute.GetProductName().isEmpty()) m_substituteText += QStringLiteral(" - ") + substitute.GetProductName();
  if (!substitute.GetSupplierName().isEmpty()) m_substituteText += QStringLiteral(" - ") + substitute.GetSupplierName();
}

int CHandleSubstitutionPresenter::YesToAll() const {
  // Any answer but Yes skips the replacement and still returns 1, so the substitute is used this
  // time only.
  if (platform::AskYesNo(QStringLiteral("These changes are irreversible. Are you sure you wish to make these changes?"),
                         platform::PromptAnswer::No, QStringLiteral("Substitute?")) != platform::PromptAnswer::Yes)
    return 1;
  const searchreplace::ReplaceAnswer answer = searchreplace::ReplaceItems(m_missing, m_substitute, {m_objectType});
  // A failure is shown but does not change the result. Both texts are filled in by one arg() call,
  // so a "%2" inside the item's name is not taken for a marker.
  if (!answer.Ok)
    platform::ShowMessage(QStringLiteral("The substitute could not replace \"%1\" in the database.\n\n%2")
                              .arg(m_missing.Name, answer.ErrorText),
                          platform::PromptIcon::Error, QStringLiteral("Error"));
  return 1;
}
