#pragma once
// A property page whose checks live in a headless controller: its controls are known by the
// ids the controller names, and the controller's verdict becomes the page's validation record.
#include <QHash>

#include "windowbase/PageProblem.h"
#include "windowbase/TARQPropertyPage.h"

class QBoxLayout;

class CControlledPage : public CTARQPropertyPage {
  Q_OBJECT
 public:
  using CTARQPropertyPage::CTARQPropertyPage;

  QWidget* Control(int id) const { return m_controls.value(id); }
  QList<QWidget*> Controls() const { return m_controls.values(); }

 protected:
  void RegisterControl(int id, QWidget* control) { m_controls.insert(id, control); }
  // The explanation a wizard page shows above its controls.
  void AddExplanation(QBoxLayout& layout, const QString& text);
  // True for a valid verdict; else fills the record with the control, the message and its icon.
  bool Report(const PageProblem& problem, PageValidationInfo& info) const;

 private:
  QHash<int, QWidget*> m_controls;
};
