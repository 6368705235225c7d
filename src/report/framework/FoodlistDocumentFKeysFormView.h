#pragma once
// The "Function Keys:" pane beside a foodlist document's report view: the legend of the keys
// of the grid and its view, read-only.
#include <QWidget>

class CFoodlistDocumentReportView;
class QPlainTextEdit;

class CFoodlistDocumentFKeysFormView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMargin = 10;
  static constexpr int kMinimumHeight = 64;
  static const QString& LegendText();

  explicit CFoodlistDocumentFKeysFormView(QWidget* parent = nullptr);
  ~CFoodlistDocumentFKeysFormView() override;

  void SetReportView(CFoodlistDocumentReportView* view) { m_reportView = view; }
  // Shows the legend.
  void OnInitialUpdate();
  QPlainTextEdit* GetEdit() const { return m_edit; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();

  CFoodlistDocumentReportView* m_reportView = nullptr;
  QPlainTextEdit* m_edit;
};
