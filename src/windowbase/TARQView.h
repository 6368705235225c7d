#pragma once
// CTARQView: what every document and report view of the program carries beside its widget: the
// frame caption built from the document, the window placement of the view's frame, the print
// preview state, and the view kind that decides what closing the view means (1: a document's
// main view, closing it closes the document; 0: a secondary view such as a report window,
// closing it closes only its frame). A mix-in: the view's widget class derives from a Qt widget
// and from this.
//
// It also puts the view's report on a text file or the clipboard (its caption, the report header
// and footer texts of the preferences, the report with tabs), writes the analysis of its item as
// one comma-separated row, and runs the document's Export Report: commands 56019, 56020, 32849,
// 46 and 32985 of every view.
#include <QList>
#include <QSize>
#include <QString>

#include "app/TARQDocument.h"
#include "platform/CommandRouter.h"

class CBaseFoodInterface;
class QWidget;

class CTARQView : public IDocumentView {
 public:
  // captionFormat: the caption with "%1" for the name; empty: the name is the caption.
  CTARQView(const QString& captionFormat, int viewKind);
  ~CTARQView() override;
  CTARQView(const CTARQView&) = delete;
  CTARQView& operator=(const CTARQView&) = delete;

  // ---- The document ----
  // Attaches the view to the document (null: detaches); the document then tells it of changes.
  void SetViewDocument(CTARQDocument* document);
  CTARQDocument* GetViewDocument() const { return m_document; }

  // ---- What derived views answer ----
  bool IsViewValid() override { return true; }
  virtual QString GetViewText() { return QString(); }
  // Builds the caption from the document and sets it on the frame.
  void UpdateCaption() override;
  // The frame's caption without a trailing " *".
  virtual QString GetCaption() const;
  // The view's report as delimited text.
  virtual QString GetExportText(QChar delimiter) = 0;
  virtual void OnViewNotify() {}
  // Refreshes the view's data; hint says what changed.
  virtual void RefreshView(int hint) = 0;
  virtual int GetViewFlags() const { return 0; }

  int GetViewKind() const override { return m_viewKind; }
  const QString& GetCaptionFormat() const { return m_captionFormat; }
  void SetCaptionFormat(const QString& format) { m_captionFormat = format; }
  void SetFrameWnd(QWidget* frame) { m_frame = frame; }
  QWidget* GetFrameWnd() const { return m_frame; }
  // An argument a derived view sets before running one of its commands and resets after.
  void SetCommandArgument(int argument) { m_commandArgument = argument; }
  int GetCommandArgument() const { return m_commandArgument; }

  // ---- Caption ----
  // The name that the caption shows: the item name, " *" when modified, " - " and the disk file
  // when read from one, and for a person the intake days in the analysis.
  static QString BuildCaptionName(const CTARQDocument& document);
  // The format with "%1" replaced by the name; the name itself for an empty format.
  static QString FormatCaption(const QString& format, const QString& name);
  // The document's title becomes the item name in the caption format; the old title is kept.
  void SetDocumentTitle(CTARQDocument* document);
  const QString& GetPreviousTitle() const { return m_previousTitle; }

  // ---- Placement of the frame, stored per view class ----
  // Applies the stored placement to the frame; placements are stored from then on.
  void RestoreWindowPlacement();
  // Stores the frame's placement, once it was restored.
  void SaveWindowPlacement();
  bool IsPlacementRestored() const { return m_placementRestored; }
  // The settings section of the view's placement: its class name.
  virtual QString GetPlacementSection() const;
  // The smallest frame that shows the view's content whole, which the frame grows to as it
  // opens (within the main window's area): here the frame's size hint, which its panes, forms
  // and grids make up, with each pane of a view with panes at the size it was given where that
  // is more than it asks; invalid without a frame.
  virtual QSize GetFrameSizeForContent() const;

  // ---- Print preview ----
  bool IsInPrintPreview() const { return m_inPrintPreview; }
  void SetInPrintPreview(bool on) { m_inPrintPreview = on; }
  bool IsClosingPreview() const { return m_closingPreview; }
  void SetClosingPreview(bool on) { m_closingPreview = on; }
  // Opens the print preview: warns when the report header picture of the preferences is
  // missing, then opens it; "Command failed." when it cannot be opened. True when open.
  bool PreparePrinting();
  // Closes the preview and clears the flag.
  void EndPrintPreview();
  // IDocumentView: the document ends an open preview through its view (the flag is cleared
  // first, then the preview closes).
  bool IsPreviewOpen() const override { return m_inPrintPreview; }
  void ClosePreview() override;

  // ---- Plain-text export ----
  // The report kind (1 ingredient, 2 recipe, 3 person) of which at least one chosen section
  // must exist before the report goes to a file; 0 (here) asks for none.
  virtual int GetReportSectionKind() { return 0; }
  // The item that Export Analysis writes; null (here): the command is off.
  virtual CBaseFoodInterface* GetExportAnalysisItem() { return nullptr; }
  // The caption and CR LF; the HeaderText preference (quoted when it holds a tab) and two CR LF
  // when it is set; the report (GetExportText with a tab); CR LF and the FooterText preference
  // and CR LF when that is set.
  QString BuildExportText();
  // Appends BuildExportText to the target, after CR LF when the target is not empty.
  void AppendExportText(QString& target);
  // The plain export dialog ("Export data to File - " and the caption, the caption with the
  // characters a file name may not hold as "_" proposed), shown again while it refuses the
  // name: the text file chosen (".txt" ended); empty when cancelled.
  QString ChooseExportFile();
  // The report to a chosen text file, then "Export completed successfully". With a kind, the
  // user must have chosen a section of it ("There are no report sections selected to print.").
  void ExportReportTextToFile(int kind);
  // The report on the clipboard.
  void CopyReportTextToClipboard();
  // Export Analysis: the item's analysis (BuildAnalysisText; a diet log by its average over the
  // included days) to a text file named after the item, with or without the field names, in
  // place of the file or after CR LF at its end.
  void ExportReportToFile(CBaseFoodInterface& item);
  // The item as one comma-separated row: "|name|", total weight, "|user code|", serving size in
  // the display measure, "|display measure|", "|created|", "|modified|", each followed by ",",
  // then the value of each nutrient chosen for viewing, joined by "," (no data: an empty field).
  // With header, a row of the field names first, ended by CR LF; the item's row has none.
  static QString BuildAnalysisText(CBaseFoodInterface& item, bool header, bool perIncludedItem);

  // The first update, once the view sits in its frame: the base restores the frame's placement
  // and refreshes the view (hint 0). InitialUpdate runs it once.
  virtual void OnInitialUpdate();
  void InitialUpdate();

  // The frame became active: the application learns the view kind.
  virtual void OnFrameActivated();

  // The view's commands, first in the command chain.
  platform::CommandTarget& Commands() { return m_commands; }

  // IDocumentView
  void OnDocumentUpdate(IDocumentView* sender, int hint) override { RefreshView(hint); }
  void CloseDocumentFrame() override;

 protected:
  // Opens and closes the view's print preview window; the base has none to open.
  virtual bool OpenPrintPreview() { return false; }
  virtual void ClosePrintPreview() {}

 private:
  int m_viewKind;
  bool m_placementRestored = false;
  int m_commandArgument = 0;
  QString m_previousTitle;
  QWidget* m_frame = nullptr;
  QString m_captionFormat;
  bool m_inPrintPreview = false;
  bool m_closingPreview = false;
  bool m_initialUpdateDone = false;
  CTARQDocument* m_document = nullptr;
  platform::CommandTarget m_commands;
};
