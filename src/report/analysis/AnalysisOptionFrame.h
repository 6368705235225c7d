#pragma once
// The frame of an analysis window with one option pane: the view's form (Form(view, pane)) made
// in the pane the first time it shows, on the side the window wants, with the pane options
// given, and linked to the view (View::SetOptionForm). The form says the pane's title
// (Form::kPaneTitle) and whether the pane keeps a title bar (Form::kTitleBar).
#include <QDockWidget>
#include <QPointer>

#include "report/framework/ReportChildFrame.h"

template <class View, class Form, Qt::DockWidgetArea Side, int Options>
class CAnalysisOptionFrame : public CReportChildFrame {
 public:
  using CReportChildFrame::CReportChildFrame;

  void CreatePanes() override {
    m_pane = AddPane(QString::fromLatin1(Form::kPaneTitle), Side);
    // A fixed strip: no title bar to drag it by.
    if (m_pane && !Form::kTitleBar) HidePaneCaption(*m_pane);
  }
  bool AttachPane(QDockWidget* pane) override {
    auto* view = dynamic_cast<View*>(GetReportView());
    if (pane != m_pane || !view) return true;
    auto* form = new Form(*view, pane);
    pane->setWidget(form);
    view->SetOptionForm(form);
    return true;
  }
  int GetNormalPaneOptions(QDockWidget*) override { return Options; }

 private:
  QPointer<QDockWidget> m_pane;
};
