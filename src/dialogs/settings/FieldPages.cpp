#include "dialogs/settings/FieldPages.h"

#include <QLabel>
#include <QVBoxLayout>

#include "windowbase/TARQPropertyPage.h"
#include "windowbase/TARQPropertySheet.h"

namespace settingsdialogs {

namespace {
// Stands in for a page that is not built yet: it only says so. It never keeps the user on it,
// and in a wizard it lets Finish through as the selection page does once it is valid.
class CPendingPage : public CTARQPropertyPage {
 public:
  CPendingPage(int templateId, const QString& caption, bool wizardMode, bool enablesFinish)
      : CTARQPropertyPage(templateId, 0, wizardMode, caption), m_enablesFinish(enablesFinish) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("This page is not available yet."), this));
    layout->addStretch(1);
  }
  bool ValidateData(PageValidationInfo&) override {
    if (m_enablesFinish && IsWizardMode() && GetSheet()) GetSheet()->SetFinishEnabled(true);
    return true;
  }

 private:
  bool m_enablesFinish;
};
}  // namespace

CTARQPropertyPage* MakeSelectedFieldsPage(CVardolinDoc*, bool wizardMode) {
  return new CPendingPage(1334, QStringLiteral("Selected Fields"), wizardMode, false);
}

CTARQPropertyPage* MakeSelectionCriteriaPage(CVardolinDoc*, bool wizardMode) {
  return new CPendingPage(1333, QStringLiteral("Selection Criteria"), wizardMode, true);
}

}  // namespace settingsdialogs
