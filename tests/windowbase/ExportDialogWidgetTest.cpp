// The report export dialog as the user sees it: the file dialog of the file-choice service with
// the sections and destinations as its panel, and the picture of docs/screenshots.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>

#include "platform/FileChoice.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "settings/ReportSectionInfo.h"
#include "windowbase/ExportFileDialog.h"
#include "windowbase/FileChoiceDialog.h"
#include "windowbase/ScreenshotFixture.h"

namespace {

// Keeps the request the controller makes, and answers Cancel.
class CapturingFileChoices : public platform::IFileChoiceService {
 public:
  // The request is copied into the vector, so it and its callbacks can still be used after the
  // controller's DoModal has returned.
  platform::FileChoiceReply Choose(const platform::FileChoiceRequest& request) override {
    requests.push_back(request);
    return {};
  }
  std::vector<platform::FileChoiceRequest> requests;
};

class ExportDialogWidget : public ScreenshotFixture {
 protected:
  void SetUp() override {
    // The base fixture is set up first; the preferences are then filled, because the controller
    // reads them when it builds its request.
    ScreenshotFixture::SetUp();
    CReportSectionChoiceList list(2);
    // Section 40 is the one stored unticked. It is fourth in the list, so the test finds it at row
    // 3.
    for (int id : {31, 32, 35, 40, 51}) list.AddReportSectionChoice({id, id != 40, ReportSectionId2Text(id, 2)});
    util::Preferences().SetReportInfoList(2, true, list);
    util::Preferences().ExportReportFlags = 1;
  }
  void TearDown() override { util::Preferences().ExportReportFlags = 1; }

  // The request of a recipe's export dialog; the dialog stays alive for its callbacks.
  platform::FileChoiceRequest Request(windowbase::CExportFileDialog& dialog) {
    // The capturing service is installed for this call alone. The request is returned by value, so
    // the caller does not depend on the vector.
    platform::ScopedFileChoiceService installed(&choices);
    dialog.DoModal();
    return choices.requests.back();
  }
  static QPushButton* OKButton(QWidget& dialog) {
    // The accept button may carry the Open or the Save role. A box without that button returns
    // null, so both roles are tried on each box.
    for (auto* box : dialog.findChildren<QDialogButtonBox*>())
      for (auto role : {QDialogButtonBox::Open, QDialogButtonBox::Save})
        if (QPushButton* ok = box->button(role)) return ok;
    return nullptr;
  }

  CapturingFileChoices choices;
};

TEST_F(ExportDialogWidget, OKFollowsTheSectionsAndDestinations) {
  // The controller is declared before the dialog and so destroyed after it, which keeps the
  // request's callbacks valid while the widget lives.
  windowbase::CExportFileDialog controller(2, QStringLiteral("Export Report Sections"), QStringLiteral("txt"),
                                           QStringLiteral("Cake"), QStringLiteral("Text Files (*.txt)|*.txt||"));
  CFileChoiceDialog dialog(Request(controller));
  auto* list = dialog.findChild<QListWidget*>(QStringLiteral("checkList"));
  auto* selectAll = dialog.findChild<QCheckBox*>(QStringLiteral("selectAll"));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(selectAll, nullptr);
  ASSERT_EQ(list->count(), 5);
  // The select-all box starts ticked although row 3 is not, so it does not mirror the rows. A
  // single click therefore unticks it and clears them.
  EXPECT_TRUE(selectAll->isChecked());
  EXPECT_EQ(list->item(3)->checkState(), Qt::Unchecked);
  QPushButton* ok = OKButton(dialog);
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->isEnabled());

  // Unticking every section disables OK and reaches the user's choice at once.
  selectAll->click();
  EXPECT_FALSE(ok->isEnabled());
  EXPECT_TRUE(util::Preferences().GetSelectedReportSections(2).GetCount() == 0);
  // One ticked section is enough to enable OK again, since the text file destination is still
  // ticked.
  list->item(0)->setCheckState(Qt::Checked);
  EXPECT_TRUE(ok->isEnabled());
  // No destination: OK is disabled again.
  for (auto* box : dialog.findChildren<QCheckBox*>())
    if (box->text() == QStringLiteral("Single &Text File")) box->setChecked(false);
  EXPECT_FALSE(ok->isEnabled());
  // The clipboard box was off from the start, because the stored flags were 1, so unticking the
  // text file leaves both boxes false.
  EXPECT_EQ(dialog.GetState().boxes, (std::vector<bool>{false, false}));
}

using Screenshots = ScreenshotFixture;

TEST_F(Screenshots, ReportExportDialog) {
  CReportSectionChoiceList list(2);
  for (int id : {31, 32, 34, 35, 40, 41, 51})
    list.AddReportSectionChoice({id, id != 40 && id != 51, ReportSectionId2Text(id, 2)});
  util::Preferences().SetReportInfoList(2, true, list);
  // The value 3 ticks both destinations, text file and clipboard, for the picture.
  util::Preferences().ExportReportFlags = 3;
  CapturingFileChoices choices;
  windowbase::CExportFileDialog controller(2, QStringLiteral("Export Report Sections"), QStringLiteral("txt"),
                                           QStringLiteral("Carrot Cake"),
                                           QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"));
  {
    platform::ScopedFileChoiceService installed(&choices);
    controller.DoModal();
  }
  // This fixture has no TearDown that resets the flags, so they go back to 1 here. It happens
  // before the assertion below, which could leave the test early.
  util::Preferences().ExportReportFlags = 1;
  ASSERT_EQ(choices.requests.size(), 1u);
  CFileChoiceDialog dialog(choices.requests[0]);
  dialog.setDirectory(own.path());
  // A fixed size keeps the picture's dimensions the same from run to run.
  dialog.resize(760, 540);
  dialog.show();
  Save(dialog, QStringLiteral("report-export-dialog.png"));
}

}  // namespace
