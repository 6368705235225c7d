/*
 * Turns menu commands, dropped files and recent files into calls on the document manager, which
 * calls back through IDocumentWindows to have its documents shown. A command reaches a handler
 * registered in RegisterCommands; New and Open hand a template to the manager, and ShowDocument
 * then makes the window and puts it in the frame's MDI area. Windows carry their view class as a
 * property, by which a later ShowView finds them again. Close All and the closing of the frame
 * share AskToSaveAll, so the save questions come before any document is closed. The constructor
 * links the object into the program-wide command chain and the document manager, and the
 * destructor undoes both.
 */
#include "frame/TARQAppWindows.h"

#include <QCursor>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QMdiArea>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

#include "app/BaseFoodDocument.h"
#include "app/ItemPathText.h"
#include "app/RecipeDoc.h"
#include "app/TARQApp.h"
#include "dialogs/editing/ScaleIngredients.h"
#include "dialogs/editing/ScaleRecipeIngredientsDialog.h"
#include "dialogs/maintenance/ItemSelectionDialogs.h"
#include "dialogs/maintenance/OpenDocumentDlg.h"
#include "dialogs/maintenance/SearchAndReplaceDialog.h"
#include "food/BaseFoodInterface.h"
#include "frame/FrameIcons.h"
#include "frame/TARQMainFrame.h"
#include "platform/FileChoice.h"
#include "platform/Prompt.h"
#include "report/framework/PrinterPageInstall.h"
#include "report/framework/ReportsGroups.h"
#include "report/framework/SelectTaskPanelItemsDialog.h"
#include "report/labelview/LabelProxyView.h"
#include "report/labelview/LabelReportView.h"
#include "settings/Preferences.h"
#include "util/FileText.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/CommandIds.h"
#include "windowbase/Help.h"
#include "windowbase/ItemEditCommands.h"
#include "windowbase/NeedsConnection.h"
#include "windowbase/ReportViewMakers.h"
#include "windowbase/TARQView.h"
#include "windowbase/WindowCommands.h"
#include "xml/FileKinds.h"

using namespace framecmd;

namespace frame {

namespace {

const char* const kStopExportQuestion = "Do you wish to stop exporting and exit?";
// The frame that a window was made for a view class carries the class's name.
const char* const kViewClassProperty = "viewClass";

// The commands of one kind of item document.
struct KindCommands {
  // The number a document template and GetDocumentType use for the kind: 3 person, 2 recipe, 1
  // ingredient, 18 label.
  int objectType;
  // One bit for each kind, taken by the Open dialog and by DeleteDocuments. It cannot stand in for
  // objectType: a recipe is 2 in both, but a person is type 3 with mask 1.
  int typeMask;
  int newCommand;
  int openCommand;
  int deleteCommand;
  // The action texts go to the error handler before the work starts, so they are in place if
  // something fails during it.
  const char* newAction;
  const char* openAction;
  const char* openCaption;
};

// A row here is enough to register New, Open and Delete for a kind, since RegisterCommands loops
// over the table. What is peculiar to labels is tested by the type 18 elsewhere.
const KindCommands kKinds[] = {
    {3, 1, NewPerson, OpenPerson, DeletePersons, "open new person document.", "open person document.", "Open Person"},
    {2, 2, NewRecipe, OpenRecipe, DeleteRecipes, "open new recipe document.", "open recipe document.", "Open Recipe"},
    {1, 4, NewIngredient, OpenIngredient, DeleteIngredients, "open new ingredient document.",
     "open ingredient document.", "Open Ingredient"},
    {18, 8, NewLabel, OpenLabel, DeleteLabels, "open new label document.", "open label document.", "Open Label"},
};

// Null for a type without a row, which callers must test before they use the texts or the mask.
const KindCommands* KindOf(int objectType) {
  for (const KindCommands& kind : kKinds)
    if (kind.objectType == objectType) return &kind;
  return nullptr;
}

// Null both for a document without a view and for one whose first view is not a CTARQView.
CTARQView* FirstViewOf(const CTARQDocument& document) {
  return dynamic_cast<CTARQView*>(document.GetFirstView());
}

// The view of the document in the frame of a class's window.
CChildFrame* WindowOf(QMdiArea* area, const CTARQDocument& document, const QString& viewClass) {
  // Creation order makes the oldest window win when OpenView has made several of one class on the
  // same document.
  for (QMdiSubWindow* window : area->subWindowList(QMdiArea::CreationOrder)) {
    auto* frame = qobject_cast<CChildFrame*>(window);
    // The document alone is not enough to match, as it can have windows of several view classes at
    // once. A window whose property was not set reads as an empty class name and so does not match
    // a named one.
    if (frame && frame->GetActiveView() && frame->GetActiveView()->GetViewDocument() == &document &&
        frame->property(kViewClassProperty).toString() == viewClass)
      return frame;
  }
  return nullptr;
}

}  // namespace

// The mask must equal one kind's bit: 4 gives NewIngredient, while a combination such as 3 matches
// no row and gives 0.
int NewDocumentCommand(int typeMask) {
  for (const KindCommands& kind : kKinds)
    if (kind.typeMask == typeMask) return kind.newCommand;
  return 0;
}

// The link lists m_commands before the product's commands, so these are asked first. The previous
// application link is read here, before the body replaces it, because the destructor has to put it
// back.
CTARQAppWindows::CTARQAppWindows(CTARQApp& app, platform::ICommandTarget& productCommands)
    : m_app(app),
      m_frame(std::make_unique<CTARQMainFrame>(&app)),
      m_applicationLink({&m_commands, &productCommands}),
      m_previousApplication(windowbase::ProgramCommands().GetApplication()) {
  windowbase::ProgramCommands().SetApplication(&m_applicationLink);
  Documents().SetWindows(this);
  m_frame->SetCloseQuestions([this] { return AskToSaveAll(); });
  // The three default functions may be replaced after construction: the commands look them up when
  // they run, not when they are registered.
  ChooseItem = [this](int objectType) -> std::optional<ObjectKey> {
    const KindCommands* kind = KindOf(objectType);
    if (!kind) return std::nullopt;
    // The dialog stands over the main window, which the desktop keeps it in front of.
    COpenDocumentDlg dialog(QString::fromLatin1(kind->openCaption), kind->typeMask, QString(), m_frame.get());
    if (objectType == 18) dialog.SetPreviewAllowed(false);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const ObjectKey key = dialog.GetSelectedObjectKey();
    // OK without a valid selection counts as a cancel, so callers have one empty case to handle.
    return key.IsValid() ? std::optional<ObjectKey>(key) : std::nullopt;
  };
  AskScaleTarget = [this](const CBaseFoodInterface& recipe) -> std::optional<double> {
    CScaleRecipeIngredientsDialog dialog(recipe, m_frame.get());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.GetResult();
  };
  RunPrintSetup = [this] {
    // The set-up starts on the current printer, and the one chosen becomes the print dialogs'.
    QPrinter printer;
    reportframework::SetUpPrinter(printer, reportframework::CurrentPrinterName());
    QPrintDialog dialog(&printer, m_frame.get());
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    // The set-up chooses a printer and prints nothing: its button says so.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
      if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
    if (dialog.exec() != QDialog::Accepted) return;
    // Output to a file has a format other than NativeFormat and names no printer to remember, so
    // the current printer stays. The page set-up is installed in both cases.
    if (printer.outputFormat() == QPrinter::NativeFormat) reportframework::SetCurrentPrinterName(printer.printerName());
    reportframework::InstallPrinterPage(printer);
  };
  RegisterCommands();
  // The addresses the settings give; a command without one is not offered.
  if (const CPreferences* preferences = m_app.GetPreferences()) {
    m_frame->Action(MakerWebPage)->setVisible(!preferences->MakerWebPage.isEmpty());
    m_frame->Action(ProductUpdates)->setVisible(!preferences->ProductUpdatesAddress.isEmpty());
  }
  // The menu is filled from ListedRecentFiles, the same list OpenRecentFile counts in; if the two
  // differed, a menu line would open another file than it shows.
  m_frame->SetRecentFilesSource([this] {
    const QStringList files = RecentFiles ? RecentFiles() : QStringList();
    QStringList listed;
    for (const int place : ListedRecentFiles()) listed << files.at(place);
    return listed;
  });
  connect(m_frame.get(), &CTARQMainFrame::closed, this, [this] {
    if (EndProgram) EndProgram();
  });
  // The files open once the drop is over: the desktop's drag waits for it to end.
  connect(m_frame.get(), &CTARQMainFrame::filesDropped, this, &CTARQAppWindows::OpenDroppedFiles, Qt::QueuedConnection);
}

// Each registration is taken back only while it is still this object's, so one made later by
// another object is left in place.
CTARQAppWindows::~CTARQAppWindows() {
  if (Documents().GetWindows() == this) Documents().SetWindows(nullptr);
  if (windowbase::ProgramCommands().GetApplication() == &m_applicationLink)
    windowbase::ProgramCommands().SetApplication(m_previousApplication);
}

CDocManager& CTARQAppWindows::Documents() { return m_app.GetDocManager(); }

// A family is offered exactly when the document manager has a template for its type.
bool CTARQAppWindows::IsFamilyOffered(int objectType) const {
  return m_app.GetDocManager().GetDocTemplateForType(objectType) != nullptr;
}

void CTARQAppWindows::RegisterCommands() {
  platform::CommandTarget& c = m_commands;
  for (const KindCommands& kind : kKinds) {
    const int type = kind.objectType;
    // The kinds the program does not offer are greyed, and so is what needs the database.
    auto state = [this, type](int id, platform::CommandState& s) {
      // Enabled is the starting point, the connection test may grey the command, and the family
      // test can then only grey it further. Without a connection, a command that needs one stays
      // grey even for an offered family.
      s.enabled = true;
      if (windowbase::IsNeedsConnectionCommand(id)) windowbase::UpdateNeedsConnection(id, s);
      s.enabled = s.enabled && IsFamilyOffered(type);
    };
    c.On(
        kind.newCommand, [this, type] { NewDocument(type); }, state);
    c.On(
        kind.openCommand, [this, type] { OpenDocument(type); }, state);
    // Delete works on the mask and needs no template, so its state depends on the connection
    // alone.
    c.On(
        kind.deleteCommand, [this, mask = kind.typeMask] { maintenance::DeleteDocuments(mask, m_frame.get()); },
        &windowbase::UpdateNeedsConnection);
  }
  c.On(framecmd::OpenFromDisk, [this] { OpenFromDisk(); });
  c.OnRange(FirstRecentFile, LastRecentFile, [this](int id) { OpenRecentFile(id - FirstRecentFile); });
  // Close All while a document (an item's or a settings document) has a window.
  c.On(
      FileCloseAll, [this] { CloseAllDocuments(); },
      [this](int, platform::CommandState& s) {
        // The window test covers documents the manager does not count, such as the product's
        // settings documents.
        s.enabled = Documents().GetOpenDocumentCount() > 0 || !m_frame->MdiArea()->subWindowList().isEmpty();
      });
  c.On(AppExit, [this] { ExitProgram(); });
  c.On(framecmd::PrintSetup, [this] { PrintSetup(); });
  c.On(SearchAndReplace, [this] {
    CSearchAndReplaceDialog dialog(m_frame.get());
    dialog.exec();
  });
  // Scale Recipe acts on the active recipe: greyed without one, as Edit Recipe is.
  c.On(
      ScaleRecipe, [this] { ScaleActiveRecipe(); },
      [this](int, platform::CommandState& s) {
        auto* frame = qobject_cast<CChildFrame*>(m_frame->MdiArea()->currentSubWindow());
        // A current window that is no CChildFrame is passed on as a null view. The cast then
        // leaves out persons, ingredients and labels, so the command is offered for recipes alone.
        s.enabled = !windowbase::IsItemCommandBlocked(frame ? frame->GetActiveView() : nullptr) &&
                    dynamic_cast<CRecipeDoc*>(ActiveDocument()) != nullptr;
      });
  c.On(HelpTopics, [this] { ShowHelpTopics(); });
  c.On(frame::kCommandMoreReports, [this] { ShowMoreReports(frame::kCommandMoreReports); });
  c.On(frame::kCommandMoreQorn, [this] { ShowMoreReports(frame::kCommandMoreQorn); });
  c.On(frame::kCommandConfigureReports, [this] { ConfigureReports(frame::kCommandConfigureReports); });
  c.On(frame::kCommandConfigureQorn, [this] { ConfigureReports(frame::kCommandConfigureQorn); });
  c.On(MakerWebPage, [this] {
    if (const CPreferences* preferences = m_app.GetPreferences())
      QDesktopServices::openUrl(QUrl(preferences->MakerWebPage));
  });
  windowbase::RegisterWindowCommands(
      c, [this] { m_frame->ShowWindowsDialog(); }, [this](int index) { m_frame->OnDocumentItem(index); });
}

// ---------------------------------------------------------------------------------------------
// Opening

CBaseFoodDocument* CTARQAppWindows::NewDocument(int objectType) {
  // Null for a type without a row in the table or without a template. The manager is given no
  // chooser, which is what sets New apart from Open.
  const KindCommands* kind = KindOf(objectType);
  const CDocTemplate* docTemplate = Documents().GetDocTemplateForType(objectType);
  if (!kind || !docTemplate) return nullptr;
  m_app.GetErrorHandler().SetAction(QString::fromLatin1(kind->newAction));
  return Documents().OpenOrCreateItemDocument(nullptr, *docTemplate);
}

CBaseFoodDocument* CTARQAppWindows::OpenDocument(int objectType) {
  const KindCommands* kind = KindOf(objectType);
  const CDocTemplate* docTemplate = Documents().GetDocTemplateForType(objectType);
  // A second Open while the first one's dialog shows does nothing.
  if (!kind || !docTemplate || m_opening) return nullptr;
  // The dialog runs its own event loop, so another Open command can arrive while it shows. The
  // flag is shared by the kinds: Open Recipe is also ignored while the Open Person dialog is up.
  // It must be cleared again on the way out, or no later Open would work.
  m_opening = true;
  m_app.GetErrorHandler().SetAction(QString::fromLatin1(kind->openAction));
  // The manager calls the chooser itself. A ChooseItem that is not set gives the same result as a
  // cancelled dialog.
  CBaseFoodDocument* document = Documents().OpenOrCreateItemDocument(
      [this, objectType] { return ChooseItem ? ChooseItem(objectType) : std::nullopt; }, *docTemplate);
  m_opening = false;
  return document;
}

CBaseFoodDocument* CTARQAppWindows::OpenFromDisk() {
  platform::FileChoiceRequest request;
  request.save = false;
  request.caption = QStringLiteral("Open");
  request.filter = GetFileDialogFilter(FileTypeTarqData | FileTypeXml, 1);
  request.defaultExtension = QStringLiteral("tqx");
  const platform::FileChoiceReply reply = platform::FileChoices().Choose(request);
  if (reply.Cancelled()) return nullptr;
  // Only the item document is returned, so a settings document chosen here can open and still give
  // null. A caller that needs to know whether anything opened should use OpenFile.
  return OpenFile(reply.path).item;
}

CTARQAppWindows::OpenedFile CTARQAppWindows::OpenFile(const QString& path) {
  // The file is judged by what it holds: a name says nothing of an XML file's items, and All
  // Files, a drop or a recent file bring files of any name.
  const xml::FileKindInfo kind = xml::JudgeFile(path);
  OpenedFile opened;
  switch (kind.Kind) {
    case xml::FileKind::ItemDataFile:
      // An item data file that fails to open returns from this case and does not reach the message
      // below.
      opened.item = Documents().OpenItemFromDiskFile(path);
      opened.opened = opened.item != nullptr;
      return opened;
    case xml::FileKind::SettingsDocument:
      if (OpenOtherDocument) {
        opened.opened = OpenOtherDocument(path);
        return opened;
      }
      // Without OpenOtherDocument a settings document is handled like a file of an unknown kind
      // and gets the message.
      break;
    default:
      break;
  }
  platform::ShowMessage(xml::DescribeFile(path, kind, xml::ItemProgramCommands()), platform::PromptIcon::Error);
  return opened;
}

void CTARQAppWindows::OpenDroppedFiles(const QStringList& paths) {
  m_frame->activateWindow();
  // The results are not looked at: a file that does not open does not keep the next ones from
  // being tried.
  for (const QString& path : paths) OpenFile(path);
}

QList<int> CTARQAppWindows::ListedRecentFiles() const {
  const QStringList files = RecentFiles ? RecentFiles() : QStringList();
  QList<int> listed;
  for (int i = 0; i < files.size(); ++i) {
    const int type = itempath::ItemTypeOfPath(files.at(i));
    // Type 0 means the path names no item; such an entry is the product's and is listed only when
    // OpenOtherDocument is set.
    if (type != 0 ? IsFamilyOffered(type) : static_cast<bool>(OpenOtherDocument)) listed << i;
  }
  return listed;
}

void CTARQAppWindows::OpenRecentFile(int index) {
  const QStringList files = RecentFiles ? RecentFiles() : QStringList();
  // The menu line becomes a place in the full list, -1 when there is no such line. RecentFiles is
  // asked a second time inside ListedRecentFiles, so the place is also checked against the copy
  // taken here.
  const int place = ListedRecentFiles().value(index, -1);
  if (place < 0 || place >= files.size()) return;
  const QString path = files.at(place);
  CDocManager& documents = Documents();
  // Item paths go straight to the manager; other entries are judged by their content in OpenFile.
  const bool items = itempath::ItemTypeOfPath(path) != 0;
  const bool opened = items ? documents.OpenDocumentFile(path) != nullptr : OpenFile(path).opened;
  // ForgetRecentFile takes the place in the full list. The menu line would remove the wrong entry
  // as soon as an unlisted one stands before it.
  if (!opened && ForgetRecentFile) ForgetRecentFile(place);
}

// ---------------------------------------------------------------------------------------------
// Item commands

bool CTARQAppWindows::ScaleActiveRecipe() {
  // The cast gives null when no document is active or the active one is not a recipe, and nothing
  // is asked then.
  auto* document = dynamic_cast<CRecipeDoc*>(ActiveDocument());
  CBaseFoodInterface* recipe = document ? document->GetBaseFood() : nullptr;
  if (!recipe || !AskScaleTarget) return false;
  const std::optional<double> target = AskScaleTarget(*recipe);
  // A recipe that weighs nothing cannot be scaled: it stays as it is.
  if (!target || editing::RecipeCurrentWeight(*recipe) <= 0.0) return false;
  // Views and the modified flag are reached only after a successful scaling, so a cancel or a
  // failure leaves no change to save.
  if (!editing::ScaleRecipeToWeight(*recipe, *target)) return false;
  document->UpdateViews(nullptr, 0);
  document->SetModifiedFlag(true);
  return true;
}

// RunPrintSetup does not report whether it was cancelled, so the label windows are laid out again
// in either case.
void CTARQAppWindows::PrintSetup() {
  if (RunPrintSetup) RunPrintSetup();
  NotifyPrinterChanged();
}

void CTARQAppWindows::NotifyPrinterChanged() {
  for (CBaseFoodDocument* document : Documents().GetOpenDocuments()) {
    for (IDocumentView* view : document->GetViews()) {
      // A recipe's label window and a label document's own window lay their page out again.
      auto* label = document->GetDocumentType() == 2    ? static_cast<CLabelViewBase*>(dynamic_cast<CLabelProxyView*>(view))
                    : document->GetDocumentType() == 18 ? static_cast<CLabelViewBase*>(dynamic_cast<CLabelReportView*>(view))
                                                        : nullptr;
      if (label) {
        label->OnPrinterChanged();
        // One label view is told for each document; the search then goes on with the next
        // document.
        break;
      }
    }
  }
}

// Runs in two passes so that a Cancel leaves the remaining changes marked. Say A is saved, B is
// answered No and C is cancelled: the result is false, A stays saved, and B still counts as
// modified because its flag would have been cleared only after the last question.
bool CTARQAppWindows::AskToSaveAll() {
  std::vector<CTARQDocument*> documents;
  for (CBaseFoodDocument* document : Documents().GetOpenDocuments()) documents.push_back(document);
  if (OtherDocuments)
    for (CTARQDocument* document : OtherDocuments()) documents.push_back(document);
  std::vector<CTARQDocument*> declined;
  for (CTARQDocument* document : documents) {
    if (!document->SaveModified()) return false;
    // SaveModified also returns true for No; a document that is still modified after it is
    // therefore one the user chose not to save.
    if (document->IsModified()) declined.push_back(document);
  }
  // Answered No: the changes go with the document, which closes now.
  for (CTARQDocument* document : declined) document->SetModifiedFlag(false);
  return true;
}

void CTARQAppWindows::CloseAllDocuments() {
  // Every question first: a Cancel on the last leaves every window open.
  if (!AskToSaveAll()) return;
  // By now the documents are saved or their flags cleared, so closing them raises no second
  // question.
  Documents().CloseAllDocuments();
  if (CloseOtherDocuments) CloseOtherDocuments();
  // The frame is given whatever item document is active after the closing, null when none is left,
  // so that it does not go on showing a closed one.
  m_frame->SetActiveDocument(m_frame->GetActiveItemDocument(), 1);
}

bool CTARQAppWindows::ExitProgram() {
  if (m_frame->IsExportAll()) {
    // No is the default answer, and anything but Yes keeps both the export and the program
    // running.
    if (platform::AskYesNo(QLatin1String(kStopExportQuestion), platform::PromptAnswer::No) !=
        platform::PromptAnswer::Yes)
      return false;
    // Answered: the export stops, and closing the frame does not ask again.
    m_frame->SetExportAll(false);
  }
  m_app.SetExiting();
  // Closing puts the frame's close questions, so AskToSaveAll can still stop the exit here and
  // make the result false. Once the frame has closed, its closed signal calls EndProgram.
  return m_frame->close();
}

void CTARQAppWindows::ShowHelpTopics() {
  auto* frame = qobject_cast<CChildFrame*>(m_frame->MdiArea()->currentSubWindow());
  CTARQView* view = frame ? frame->GetActiveView() : nullptr;
  // The active view is asked first; a view that handles the help command itself ends the search.
  if (view && view->Commands().OnCommand(windowbase::kCommandHelp)) return;
  // A report window without a page of its own shows the report windows' page; without a
  // window, the contents.
  windowbase::OpenHelpTopic(view ? windowbase::kHelpReportWindows : 0);
}

void CTARQAppWindows::ShowMoreReports(int listCommand) {
  // The list is set before the menu is shown, because the menu is built from it. An id other than
  // the Qorn one selects the original list.
  m_frame->SetMoreList(listCommand == frame::kCommandMoreQorn ? frame::kReportListQorn : frame::kReportListOriginal);
  m_frame->ShowMoreMenu(QCursor::pos());
}

void CTARQAppWindows::ConfigureReports(int listCommand) {
  reportframework::CReportsConfigurableGroup* list = m_frame->GetReportList(
      listCommand == frame::kCommandConfigureQorn ? frame::kReportListQorn : frame::kReportListOriginal);
  // The frame may have no such list, and then there is nothing to configure.
  if (!list) return;
  if (reportframework::CSelectTaskPanelItemsDialog::Configure(m_frame.get(), *list))
    m_frame->SetActiveDocument(m_frame->GetActiveItemDocument(), 1);
}

// ---------------------------------------------------------------------------------------------
// Windows

CBaseFoodDocument* CTARQAppWindows::ActiveDocument() const { return m_frame->GetActiveItemDocument(); }

CChildFrame* CTARQAppWindows::ShowView(CBaseFoodDocument& document, const QString& viewClass) {
  // Looks for a window of this view class on this document, so a document open in another view
  // still gets a new window.
  if (CChildFrame* open = WindowOf(m_frame->MdiArea(), document, viewClass)) {
    open->BringForward();
    return open;
  }
  return OpenView(document, viewClass);
}

CChildFrame* CTARQAppWindows::OpenView(CBaseFoodDocument& document, const QString& viewClass) {
  CChildFrame* window = windowbase::GetReportViewMakers().MakeWindow(viewClass, document);
  if (!window) return nullptr;
  // Set before the window is added and shown, so that WindowOf can find it from the moment it is
  // in the MDI area.
  window->setProperty(kViewClassProperty, viewClass);
  AddWindow(window);
  return window;
}

void CTARQAppWindows::AddWindow(CChildFrame* window) {
  // The window carries the icon of its document's kind, as the task panel shows it.
  const CTARQView* view = window->GetActiveView();
  // A window without a view or a document takes the icon of type 0.
  const CTARQDocument* document = view ? view->GetViewDocument() : nullptr;
  window->setWindowIcon(DocumentKindIcon(document ? document->GetDocumentType() : 0));
  // The MDI area becomes the window's parent and owner. This has to come before show(), or the
  // window would appear on its own outside the main frame.
  m_frame->MdiArea()->addSubWindow(window);
  window->show();
  window->BringForward();
}

// Asks the registry only, so no window is made to find out.
bool CTARQAppWindows::CanShow(const CDocTemplate& docTemplate) const {
  return windowbase::GetReportViewMakers().Has(docTemplate.GetViewClass());
}

bool CTARQAppWindows::ShowDocument(CBaseFoodDocument& document, const CDocTemplate& docTemplate) {
  CChildFrame* window = windowbase::GetReportViewMakers().MakeWindow(docTemplate.GetViewClass(), document);
  if (!window) return false;
  // The template's view class is recorded as in OpenView, so a later ShowView for that class
  // brings this window forward and makes no second one.
  window->setProperty(kViewClassProperty, docTemplate.GetViewClass());
  AddWindow(window);
  return true;
}

void CTARQAppWindows::ActivateFirstView(CBaseFoodDocument& document) {
  CTARQView* view = FirstViewOf(document);
  // Nothing happens for a document without a view, or when the view's frame is not a CChildFrame.
  auto* window = view ? qobject_cast<CChildFrame*>(view->GetFrameWnd()) : nullptr;
  if (window) window->BringForward();
}

// The command runs from the event loop, after the caller has returned. The frame is the context
// object, so Qt drops the pending call if the frame is destroyed first.
void CTARQAppWindows::PostCommand(int commandId) {
  QMetaObject::invokeMethod(
      m_frame.get(), [frame = m_frame.get(), commandId] { frame->Execute(commandId); }, Qt::QueuedConnection);
}

}  // namespace frame
