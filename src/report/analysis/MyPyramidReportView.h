#pragma once
// The MyPlate windows of a recipe (section 56) and a person (section 21): the heading block
// (picture, title, profile line, pattern) in a white pane above the grid and the advice on the
// vegetable subgroups in one below it, each 175 high and fixed. A recipe whose compare-to
// profile is gone keeps its last values: its updates do nothing. The window has no plain text
// (a report's export writes the MyPlate section instead).
#include <QPointer>
#include <QWidget>

#include "report/analysis/AnalysisReportView.h"
#include "report/analysis/MyPyramidReportHandler.h"
#include "report/framework/ReportChildFrame.h"

class CMyPyramidReportView : public CAnalysisReportView {
  Q_OBJECT
 public:
  static constexpr const char* kCaptionFormat = "MyPlate: %1";

  explicit CMyPyramidReportView(QWidget* parent = nullptr);
  ~CMyPyramidReportView() override;

  virtual CMyPyramidReportHandler& GetMyPlateHandler() = 0;
  CReportControlHandler& GetAnalysisHandler() override { return GetMyPlateHandler(); }
  // The heading's title: the caption's item name, and for a recipe its compared profile.
  QString GetHeadingTitle();
  // The heading and advice panes, repainted at each update.
  void AddPane(QWidget* pane);

  QString GetExportText(QChar) override { return QString(); }
  void SetupReportControl() override;

 protected:
  void OnUpdate(int hint) override;

 private:
  QList<QPointer<QWidget>> m_panes;
};

class CRecipeMyPyramidReportView : public CMyPyramidReportView {
  Q_OBJECT
 public:
  using CMyPyramidReportView::CMyPyramidReportView;
  CMyPyramidReportHandler& GetMyPlateHandler() override { return m_handler; }
  int GetSectionId() override { return CRecipeMyPyramidReportHandler::kSectionId; }

 private:
  CRecipeMyPyramidReportHandler m_handler;
};

class CPersonMyPyramidReportView : public CMyPyramidReportView {
  Q_OBJECT
 public:
  using CMyPyramidReportView::CMyPyramidReportView;
  CMyPyramidReportHandler& GetMyPlateHandler() override { return m_handler; }
  int GetSectionId() override { return CPersonMyPyramidReportHandler::kSectionId; }

 private:
  CPersonMyPyramidReportHandler m_handler;
};

// A white pane that draws the heading (above the grid) or the advice (below it) at (10, 0).
class CMyPyramidReportFormView : public QWidget {
  Q_OBJECT
 public:
  enum class Block { Heading, Advice };
  CMyPyramidReportFormView(CMyPyramidReportView& view, Block block, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointer<CMyPyramidReportView> m_view;
  Block m_block;
};

class CMyPyramidReportChildFrame : public CReportChildFrame {
  Q_OBJECT
 public:
  // Not closable, not hidden, no caption.
  static constexpr int kPaneOptions = 11;
  using CReportChildFrame::CReportChildFrame;
  void CreatePanes() override;
  bool AttachPane(QDockWidget* pane) override;
  int GetNormalPaneOptions(QDockWidget*) override { return kPaneOptions; }

 private:
  QPointer<QDockWidget> m_heading;
  QPointer<QDockWidget> m_advice;
};
