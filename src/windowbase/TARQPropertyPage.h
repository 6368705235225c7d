#pragma once
// CTARQPropertyPage: the base of every property page. A page says through ValidateData whether
// its controls hold acceptable values; the base decides when to ask (activation, leaving,
// Apply, Finish, Enter) and how to tell the user (a message, then the focus on the bad
// control with its text selected). A page that was never shown is always valid.
#include <QString>
#include <QWidget>

#include "windowbase/PageValidationInfo.h"
#include "windowbase/TARQDialogHandler.h"

class CTARQPropertySheet;

class CTARQPropertyPage : public QWidget, public CTARQDialogHandler {
  Q_OBJECT
 public:
  CTARQPropertyPage(int templateId, int bannerBitmapId, bool wizardMode, const QString& caption = QString());

  // The template for a page shown both in a sheet and in a document view.
  static int ChooseTemplate(bool second, int firstId, int secondId) { return second ? secondId : firstId; }

  const QString& GetCaption() const { return m_caption; }
  // Sets the caption and the sheet's tab or tree text for the page.
  void SetPageTitle(const QString& title);

  bool IsInitialized() const { return m_initialized; }
  void SetInitialized(bool initialized) { m_initialized = initialized; }
  bool IsWizardMode() const { return m_wizardMode; }
  bool IsModified() const { return m_modified; }
  bool BackPressed() const { return m_backPressed; }
  bool NextPressed() const { return m_nextPressed; }
  bool FinishPressed() const { return m_finishPressed; }

  // True when the values are acceptable; pages override it. The base is invalid.
  virtual bool ValidateData(PageValidationInfo& info);
  // Asks ValidateData, keeps a wizard's buttons in step and, when asked, tells the user.
  bool Validate(bool showMessage);
  // Reloads the controls from the data; the base does nothing.
  virtual int RefreshFromData() { return 1; }
  void SetModified() { OnModified(); }
  virtual void OnModified() { m_modified = true; }
  // Enter: OK when valid (in a wizard, Finish or Next as the sheet's FinishOrNext), else the
  // focus moves on as Tab would.
  virtual void OkIfValid();
  // The page's accelerator commands: OK-if-valid (32802) and help.
  bool OnDialogCommand(int command) override;

  // The sheet's calls.
  virtual void OnInitDialog();
  virtual bool OnSetActive();
  virtual bool OnKillActive();
  virtual bool OnApply();
  virtual void OnWizardBack();
  virtual void OnWizardNext();
  virtual bool OnWizardFinish();
  // Stores the page's values; the base does nothing.
  virtual void OnOK() {}

  void AttachToSheet(CTARQPropertySheet* sheet, int index) {
    m_sheet = sheet;
    m_index = index;
  }
  CTARQPropertySheet* GetSheet() const { return m_sheet; }
  int GetIndex() const { return m_index; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void SetPressed(bool back, bool next, bool finish);

  QString m_caption;
  CTARQPropertySheet* m_sheet = nullptr;
  int m_index = -1;
  bool m_backPressed = false, m_nextPressed = false, m_finishPressed = false;
  bool m_initialized = false;
  bool m_wizardMode = false;
  bool m_modified = false;
};
