#pragma once
// The report frame of a foodlist document: its report view with the "Notes:" and
// "Function Keys:" panes docked below it.
#include "report/framework/ReportChildFrame.h"

class CFoodlistDocumentFKeysFormView;
class CFoodlistDocumentNotesFormView;
class CFoodlistDocumentReportView;

class CFoodlistDocumentReportFrame : public CReportChildFrame {
  Q_OBJECT
 public:
  static constexpr const char* kNotesTitle = "Notes:";
  static constexpr const char* kFKeysTitle = "Function Keys:";

  explicit CFoodlistDocumentReportFrame(QWidget* parent = nullptr);
  ~CFoodlistDocumentReportFrame() override;

  void CreatePanes() override;
  bool AttachPane(QDockWidget* pane) override;

  // The panes' windows once shown; null before.
  CFoodlistDocumentNotesFormView* GetNotesView() const { return m_notes; }
  CFoodlistDocumentFKeysFormView* GetFKeysView() const { return m_fkeys; }
  // The panes; null once closed.
  QDockWidget* GetNotesPane() const { return m_notesPane; }
  QDockWidget* GetFKeysPane() const { return m_fkeysPane; }

  // A closed pane goes with its window; a pane made again docks at the bottom with the height,
  // its window attached at once.
  void CloseNotesPane();
  void CloseFKeysPane();
  void CreateNotesPane(int height);
  void CreateFKeysPane(int height);

 private:
  CFoodlistDocumentReportView* FoodlistView() const;
  void ClosePane(QDockWidget*& pane);
  QDockWidget* CreateBottomPane(const char* title, int height);

  QDockWidget* m_notesPane = nullptr;
  QDockWidget* m_fkeysPane = nullptr;
  CFoodlistDocumentNotesFormView* m_notes = nullptr;
  CFoodlistDocumentFKeysFormView* m_fkeys = nullptr;
};
