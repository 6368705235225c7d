/*
 * Decides whether a typed name may be saved, asking the check function it is given whether the
 * name is in use. Only the answer 0 lets a name through; 2 means it is taken, and anything else
 * counts as a failed check.
 */
#include "dialogs/editing/SaveAsChecks.h"

#include "platform/Prompt.h"

namespace editing {

bool CanSaveAs(const QString& name) { return !name.trimmed().isEmpty(); }

bool IsItemNameTaken(const QString& name, int supplierKey, int productKey, const ItemNameCheck& check) {
  QString errorText;
  // Without a check function the answer is 1, so the name is refused as a failed check with an
  // empty error text.
  const int found = check ? check(name.trimmed(), supplierKey, productKey, errorText) : 1;
  if (found == 0) return false;
  if (found == 2)
    platform::ShowMessage(QStringLiteral("There is already a document with the same name."),
                          platform::PromptIcon::Warning);
  else
    ReportFailedNameCheck(errorText);
  return true;
}

bool IsPersonNameRefused(const QString& firstName, const QString& lastName, const PersonNameCheck& check) {
  if (firstName.isEmpty() && lastName.isEmpty()) {
    platform::ShowMessage(QStringLiteral("Enter a first and/or last name"));
    return true;
  }
  QString errorText;
  const int found = check ? check(firstName, lastName, errorText) : 1;
  if (found == 0) return false;
  if (found == 2)
    platform::ShowMessage(QStringLiteral("There is already a person with the same name."),
                          platform::PromptIcon::Warning);
  else
    ReportFailedNameCheck(errorText);
  return true;
}

}  // namespace editing
