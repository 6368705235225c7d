/*
 * Ties a view to its document and its frame window, and gives it commands, a caption, a stored
 * placement, a print preview state and text exports. The constructor registers handlers in
 * m_commands that lead back to the export methods. InitialUpdate restores the placement before the
 * first refresh, and saving a placement depends on that restore. Report text runs through
 * AppendExportText and BuildExportText to a file or the clipboard, while the analysis of one item
 * runs through BuildAnalysisText into a CExportFile. The frame's title is shared: UpdateCaption
 * writes it, and GetCaption reads it back as export heading and proposed file name.
 */
#include "windowbase/TARQView.h"

#include <QDockWidget>
#include <QFileInfo>
#include <QMainWindow>
#include <QWidget>
#include <algorithm>

#include "food/BaseFoodInterface.h"
#include "food/Foodlist.h"
#include "food/NutrientFormatOption.h"
#include "importexport/ExportFile.h"
#include "platform/Prompt.h"
#include "reference/NutrientInfo.h"
#include "reference/NutrientSelection.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/DisplayTexts.h"
#include "util/FileText.h"
#include "util/QualifiedText.h"
#include "windowbase/CommandIds.h"
#include "windowbase/ExportDocFileDialog.h"
#include "windowbase/ExportFileDialog.h"
#include "windowbase/FramePlacement.h"
#include "windowbase/ReportTextExport.h"
#include "windowbase/WaitCursor.h"
#include "windowbase/WindowState.h"

namespace {

const QString kViewTextLineEnd = QStringLiteral("\r\n");
// Separates the fields of the report texts; the analysis row uses commas and bars instead.
const QChar kViewTextDelimiter = QLatin1Char('\t');

// A text field of the analysis row.
QString Barred(const QString& text) { return QLatin1Char('|') + text + QLatin1Char('|'); }

// The file name proposed for a text: the characters a file name may not hold become "_".
QString ProposedFileName(QString name) {
  MakeValidFileName(name, QLatin1Char('_'));
  return name;
}

}  // namespace

// The handlers capture this, so m_commands must not run them once the view is gone. The state
// callbacks grey out a command without a document or item, and the handlers test the same pointer
// again because it may have changed by the time the command runs.
CTARQView::CTARQView(const QString& captionFormat, int viewKind)
    : m_viewKind(viewKind), m_captionFormat(captionFormat) {
  using namespace windowbase;
  m_commands.On(kCommandExportReportToFile, [this] { ExportReportTextToFile(GetReportSectionKind()); });
  m_commands.On(kCommandExportReportToClipboard, [this] { CopyReportTextToClipboard(); });
  const auto whileDocument = [this](int, platform::CommandState& state) { state.enabled = m_document != nullptr; };
  m_commands.On(
      kCommandExportReportSections,
      [this] {
        if (m_document) ExportReportSections(*m_document);
      },
      whileDocument);
  // The Reports menu offers this entry on the views other than a document's first: those put
  // their own report on a file, as their grid's menu does.
  m_commands.On(
      kCommandExportReport,
      [this] {
        if (m_viewKind == 0)
          ExportReportTextToFile(GetReportSectionKind());
        else if (m_document)
          ExportReportSections(*m_document);
      },
      whileDocument);
  m_commands.On(
      kCommandExportAnalysis,
      [this] {
        if (CBaseFoodInterface* item = GetExportAnalysisItem()) ExportReportToFile(*item);
      },
      [this](int, platform::CommandState& state) { state.enabled = GetExportAnalysisItem() != nullptr; });
}

// Takes the view off its document's list, which would otherwise keep a pointer to a destroyed
// view.
CTARQView::~CTARQView() { SetViewDocument(nullptr); }

// The early return keeps a view from being added twice to the same document. The old document lets
// go before the new one is stored, so the view is registered with one document at a time; null
// just detaches. The document itself is not deleted here.
void CTARQView::SetViewDocument(CTARQDocument* document) {
  if (m_document == document) return;
  if (m_document) m_document->RemoveView(this);
  m_document = document;
  if (m_document) m_document->AddView(this);
}

// Puts the parts together in a fixed order: name, " *" when modified, the disk path, then the
// intake days. A modified "Diet" with two of its three days included becomes "Diet * | 2 of 3
// Days". The day part is left out when GetIntakeDays returns false.
QString CTARQView::BuildCaptionName(const CTARQDocument& document) {
  QString name = document.GetItemName();
  if (document.IsModified()) name += QStringLiteral(" *");
  if (document.IsFromDiskFile()) name += QStringLiteral(" - ") + document.GetDiskFilePath();

  QList<IntakeDayCaption> days;
  if (document.GetIntakeDays(days)) {
    int included = 0;
    QString names;
    for (const IntakeDayCaption& day : days) {
      if (!day.included) continue;
      ++included;
      names += day.name + QStringLiteral(" | ");
    }
    QString dayText;
    // Tested first, so a document whose single day is included reads "All Days" and not the day's
    // name. With one of several days included, names holds just that day, such as "Monday | ", and
    // the loop below trims it to "Monday".
    if (included == days.size())
      dayText = QStringLiteral("All Days");
    else if (included > 1)
      dayText = QStringLiteral("%1 of %2 Days").arg(included).arg(days.size());
    else if (included == 1)
      dayText = names;
    name += QStringLiteral(" | ") + dayText;
    // The separators of the last day and of an empty day text go.
    while (name.endsWith(QLatin1Char(' ')) || name.endsWith(QLatin1Char('|'))) name.chop(1);
  }
  return name;
}

// Puts the name in place of each "%1" in a copy of the format. A format without the marker comes
// back unchanged, so the name does not show; an empty format gives the name alone.
QString CTARQView::FormatCaption(const QString& format, const QString& name) {
  if (format.isEmpty()) return name;
  QString caption = format;
  return caption.replace(QStringLiteral("%1"), name);
}

void CTARQView::UpdateCaption() {
  if (!m_frame) return;
  const QString name = m_document ? BuildCaptionName(*m_document) : QString();
  m_frame->setWindowTitle(FormatCaption(m_captionFormat, name));
}

QString CTARQView::GetCaption() const {
  QString caption = m_frame ? m_frame->windowTitle() : QString();
  // Two characters go, the star and the space BuildCaptionName puts before it: "Diet *" gives
  // "Diet".
  if (caption.endsWith(QLatin1Char('*'))) caption.chop(2);
  return caption;
}

void CTARQView::SetDocumentTitle(CTARQDocument* document) {
  if (!document) return;
  // Holds one title back: a second call replaces it with the title set by the first.
  m_previousTitle = document->GetTitle();
  document->SetTitle(FormatCaption(m_captionFormat, document->GetItemName()));
}

// Uses the run-time class name of the concrete view as the key, so different view classes keep
// separate placements. Renaming such a class therefore cuts it off from the placement stored under
// its old name. The cast goes sideways to QObject, which this class need not derive from; a view
// that is no QObject falls back to the fixed name.
QString CTARQView::GetPlacementSection() const {
  if (const auto* object = dynamic_cast<const QObject*>(this))
    return QString::fromLatin1(object->metaObject()->className());
  return QStringLiteral("CTARQView");
}

QSize CTARQView::GetFrameSizeForContent() const {
  if (!m_frame) return QSize();
  QSize size = m_frame->sizeHint();
  // The hint counts each pane of a view with panes at the size it asks; a pane given more (a
  // notes pane of a set height) keeps that as the frame grows, and the rest goes to the content.
  if (const auto* window = dynamic_cast<const QMainWindow*>(this)) {
    // Direct children only, so the docks of a window nested inside the view do not count. Hidden
    // and floating panes take no room in the frame and are skipped. A top pane 120 high that asks
    // for 80 adds 40 to the height; one smaller than its hint adds nothing.
    for (const QDockWidget* pane : window->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (!pane->isVisible() || pane->isFloating()) continue;
      const Qt::DockWidgetArea area = window->dockWidgetArea(const_cast<QDockWidget*>(pane));
      if (area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea)
        size.rheight() += std::max(0, pane->height() - pane->sizeHint().height());
      else if (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea)
        size.rwidth() += std::max(0, pane->width() - pane->sizeHint().width());
    }
  }
  return size;
}

void CTARQView::RestoreWindowPlacement() {
  windowbase::RestoreFramePlacement(m_frame, GetPlacementSection(), GetFrameSizeForContent());
  m_placementRestored = true;
}

void CTARQView::SaveWindowPlacement() {
  // A frame closed before its placement was restored must not overwrite the stored one with
  // whatever geometry it happened to have.
  if (!m_placementRestored || !m_frame) return;
  windowbase::SaveFramePlacement(m_frame, GetPlacementSection());
}

// A missing header bitmap brings a warning but does not stop the preview. False means the preview
// did not open, and the user has already been told.
bool CTARQView::PreparePrinting() {
  windowbase::WaitCursor wait;
  const CPreferences& prefs = util::Preferences();
  if (!prefs.BitmapFilepath.isEmpty() && !QFileInfo::exists(prefs.BitmapFilepath)) {
    platform::ShowMessage(QStringLiteral("Unable to find the bitmap header file specified:\n%1.\n \nCheck the file "
                                         "name and path in the Printing preferences, and make sure the file exists.")
                              .arg(prefs.BitmapFilepath),
                          platform::PromptIcon::Warning);
  }
  // Raised before the preview opens, so code that runs during the opening already sees it; the
  // failure branch has to lower it again.
  m_inPrintPreview = true;
  if (!OpenPrintPreview()) {
    platform::ShowMessage(QStringLiteral("Command failed."), platform::PromptIcon::Error);
    m_inPrintPreview = false;
    return false;
  }
  return true;
}

// The flag stays up while the preview closes; ClosePreview lowers it first. Code reached from
// ClosePrintPreview can tell the two apart by it, so keep each order.
void CTARQView::EndPrintPreview() {
  ClosePrintPreview();
  m_inPrintPreview = false;
}

void CTARQView::ClosePreview() {
  m_inPrintPreview = false;
  ClosePrintPreview();
}

void CTARQView::OnInitialUpdate() {
  RestoreWindowPlacement();
  RefreshView(0);
}

void CTARQView::InitialUpdate() {
  if (m_initialUpdateDone) return;
  // Set before the call, so an InitialUpdate reached from inside OnInitialUpdate returns at once.
  m_initialUpdateDone = true;
  OnInitialUpdate();
}

void CTARQView::OnFrameActivated() { windowbase::WindowState().SetActiveViewKind(m_viewKind); }

// The frame is looked up first and closed last. Detaching in between means that whatever the
// closing sets off finds no document in the view, and since a close may delete the widget, no
// member is used after it. Without a frame the view closes itself, if it is a widget.
void CTARQView::CloseDocumentFrame() {
  QWidget* frame = m_frame ? m_frame : dynamic_cast<QWidget*>(this);
  SetViewDocument(nullptr);
  if (frame) frame->close();
}

// Caption, header and body follow each other on lines of their own, and an empty header or footer
// adds no line. The text gets no line end after the footer, so AppendExportText supplies one
// between blocks.
QString CTARQView::BuildExportText() {
  const CPreferences& prefs = util::Preferences();
  QString text = GetCaption() + kViewTextLineEnd;
  if (!prefs.HeaderText.isEmpty())
    text += util::FormatDelimitedField(prefs.HeaderText, kViewTextDelimiter, false) + kViewTextLineEnd;
  text += GetExportText(kViewTextDelimiter);
  if (!prefs.FooterText.isEmpty())
    text += kViewTextLineEnd + util::FormatDelimitedField(prefs.FooterText, kViewTextDelimiter, false);
  return text;
}

void CTARQView::AppendExportText(QString& target) {
  if (!target.isEmpty()) target += kViewTextLineEnd;
  target += BuildExportText();
}

QString CTARQView::ChooseExportFile() {
  const QString caption = GetCaption();
  windowbase::CExportFileDialog dialog(0, QStringLiteral("Export data to File - ") + caption, QString(),
                                       ProposedFileName(caption), GetFileDialogFilter(FileTypeText | FileTypeAll, 1));
  // The dialog comes back until its choice is accepted; cancelling leaves with an empty path,
  // which the caller takes as "do nothing".
  do {
    if (dialog.DoModal() != windowbase::CExportFileDialog::kOK) return QString();
  } while (!dialog.IsAccepted());
  return dialog.GetTextFilePath();
}

void CTARQView::ExportReportTextToFile(int kind) {
  // Kind 0 has no selection of sections to check and goes straight to the file choice.
  if (kind != 0 && util::Preferences().GetSelectedReportSections(kind).IsEmpty()) {
    platform::ShowMessage(QStringLiteral("There are no report sections selected to print."),
                          platform::PromptIcon::Warning);
    return;
  }
  const QString path = ChooseExportFile();
  if (path.isEmpty()) return;
  QString text;
  AppendExportText(text);
  if (windowbase::WriteTextFile(text, path)) windowbase::ShowExportDone();
}

void CTARQView::CopyReportTextToClipboard() {
  QString text;
  AppendExportText(text);
  windowbase::CopyTextToClipboard(text);
}

void CTARQView::ExportReportToFile(CBaseFoodInterface& item) {
  windowbase::CExportDocFileDialog dialog(
      QStringLiteral("Export Analysis"), QStringLiteral("txt"),
      ProposedFileName(item.GetName(NameKindName) + QStringLiteral(" Analysis.txt")),
      GetFileDialogFilter(FileTypeText | FileTypeAll, 1));
  if (dialog.DoModal() != 1) return;
  QString path = dialog.GetPathName();
  // Only the file's own name counts: a folder with a "." never keeps the ".txt" off.
  if (!QFileInfo(path).fileName().contains(QLatin1Char('.'))) path += QStringLiteral(".txt");

  const bool append = dialog.GetWriteMode() == windowbase::CExportDocFileDialog::kAppend;
  CExportFile file;
  QString why;
  // Appending to a file that does not exist yet opens it as a new one.
  if (!file.Open(path, append && QFileInfo::exists(path), why)) {
    platform::ShowMessage(why.left(1024), platform::PromptIcon::Warning);
    return;
  }
  QString text = BuildAnalysisText(item, dialog.GetFieldNames() != 0, item.GetObjectType() == ObjPersonDietLog);
  // BuildAnalysisText ends without a line end, so an appended text brings its own to start on a
  // fresh line.
  if (append) text.prepend(kViewTextLineEnd);
  // Finish runs only after a successful write; when either fails, the file is discarded before the
  // user is told.
  if (!file.WriteText(text) || !file.Finish(why)) {
    file.Discard();
    windowbase::ShowWriteFailure(path);
  }
}

// Builds an optional header line and one row of values. The same keys, in the same order, drive
// the nutrient titles and the nutrient values, and the seven fixed columns must also keep one
// order in both places. Without a nutrient selection the keys stay empty and just the fixed
// columns are written.
QString CTARQView::BuildAnalysisText(CBaseFoodInterface& item, bool header, bool perIncludedItem) {
  CLongVector keys;
  if (const CNutrientSelection* viewed = util::Product().GetNutrientSelection()) keys = viewed->GetSelectedKeys();
  const QChar comma(QLatin1Char(','));

  QString text;
  if (header) {
    text = QStringLiteral(
        "|Name|,|Total Weight|,|User Code String|,|Serving Size|,|Serving Measure|,|Creation Date|,|Modify Date|");
    for (const int key : keys) text += comma + Barred(GetNutrientColumnTitle(key, false));
    text += kViewTextLineEnd;
  }

  CNutrientFormatOption whole(1.0, CQuantityMeasure::kWholeItemKey, CNutrientFormatOption::kPlain,
                              CNutrientFormatOption::kStoredElseComputed);
  double serving = -1.0;
  if (const CFoodlist* list = item.AsFoodlist()) {
    serving = list->GetWeightOfOneServing(CNutrientFormatOption::kPlain);
  } else {
    CNutrientFormatOption one(1.0, CQuantityMeasure::kServingKey, CNutrientFormatOption::kPlain,
                              CNutrientFormatOption::kStoredElseComputed);
    serving = item.GetWeight(one);
  }
  const CMeasureInfo measure = GetDisplayMeasure();
  const double factor = measure.GetConversionFactor();
  // Converts the serving's weight to the display measure: a weight of 250 with a factor of 100
  // gives 2.5. A negative weight means none is known, and a factor of zero cannot divide, so both
  // give -1.
  const double servingSize = serving >= 0.0 && factor > 0.0 ? serving / factor : -1.0;
  const QString dateFormat = util::DisplayServices().GetDateFormat();
  // Zeroed, so a date that the getters leave unset does not hold random values.
  SYSTEMTIME created{}, modified{};
  item.GetCreateDate(created, true);
  item.GetModifyDate(modified, true);

  text += Barred(item.GetName(NameKindName)) + comma + FormatNumberText(item.GetWeight(whole), -1, false) + comma +
          Barred(item.GetUserCode()) + comma + FormatNumberText(servingSize, -2, false) + comma +
          Barred(measure.GetName()) + comma + Barred(FormatDateText(created, dateFormat)) + comma +
          Barred(FormatDateText(modified, dateFormat)) + comma;
  for (int i = 0; i < keys.GetCount(); ++i) {
    bool stored = false;
    // A diet log gives an average here, other items their own value; stored is filled by the call
    // but not used.
    const double value = perIncludedItem ? item.GetAverageNutrientValue(keys.GetAt(i), 1)
                                         : item.GetNutrientValue(keys.GetAt(i), 1, stored);
    // The fixed part already ends in a comma, so the first value adds none.
    if (i > 0) text += comma;
    text += FormatNumberText(value, -1, false);
  }
  return text;
}
