#include "app/DocManager.h"

#include <QFileInfo>
#include <algorithm>
#include <exception>

#include "app/BaseFoodDocument.h"
#include "app/ItemDataFile.h"
#include "app/ItemDocumentFrame.h"
#include "app/ItemPathText.h"
#include "app/TARQApp.h"
#include "food/BaseFoodInterface.h"
#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "person/ExerciseList.h"
#include "person/Person.h"
#include "platform/Prompt.h"
#include "settings/Preferences.h"
#include "util/ProgressDisplay.h"

namespace {

// Item data files of the maker's items may not become documents: their keys lie below this.
constexpr int kFirstUserItemKey = 2000000;

const char* const kMakersItemFromDisk =
    "You cannot open an TARQ item from a disk file.\nInstead choose Import from the Database menu";
const char* const kTypeNotSupported = "File contains document type not supported by this application";

QString Normalised(QString path) { return path.replace(QLatin1Char('\\'), QLatin1Char('/')); }

// What the progress and a failure say while the entries of one kind of list load.
struct EntryLoadTexts {
  const char* progress;    // before the entry's name
  const char* errorStart;  // before the entry's name in a failure
  const char* errorEnd;    // after it, before the failure's own text
};
constexpr EntryLoadTexts kFoodlistEntryTexts{"Loading : ", "While loading foodlist item : ", " an error occurred : "};
constexpr EntryLoadTexts kExerciseEntryTexts{"Loading: ", "While loading exercise item: ", " an error occurred: "};

// A list's lines load their foods at their own amounts; a food may be a list itself.
struct FoodlistEntries {
  const daxLayer::ConnectionPtr& conn;
  static QString Name(const CFoodlistItem& line) { return line.GetName(0); }
  int Load(CFoodlistItem& line, QString& errorText) const {
    return line.LoadFromDB(line.GetAmount(), conn, errorText, nullptr);
  }
  static CFoodlist* Inner(const CFoodlistItem& line) {
    CBaseFoodInterface* food = line.GetFood();
    return food ? food->AsFoodlist() : nullptr;
  }
};

// An exercise log's entries load their exercise for their own duration; a valid entry's
// exercise may be a list itself (a day of activities).
struct ExerciseEntries {
  const daxLayer::ConnectionPtr& conn;
  static QString Name(const CExerciseListItem& entry) { return entry.GetName(); }
  int Load(CExerciseListItem& entry, QString& errorText) const {
    return entry.LoadFromDB(entry.GetDuration(), conn, errorText, nullptr);
  }
  static CExerciseList* Inner(const CExerciseListItem& entry) {
    return entry.IsValid(false) ? entry.GetExerciseList() : nullptr;
  }
};

// Loads every entry of the list that is not loaded yet, in order, and walks the lists the
// entries hold: 1, or 0 when the user cancelled or an exception stopped it (said). An entry
// that fails to load is said and the others still load.
template <class List, class Entries>
int LoadListEntries(List& list, CIProgressDisplay* progress, const EntryLoadTexts& texts, const Entries& entries) {
  QString prefix;
  try {
    for (int i = 0; i < list.GetItemCount(); ++i) {
      auto* entry = list.GetItem(i);
      if (!entry) continue;
      if (!entry->IsLoaded()) {
        const QString name = Entries::Name(*entry);
        prefix = progress ? QLatin1String(texts.errorStart) + name + QLatin1String(texts.errorEnd) : QString();
        if (progress && progress->CheckCancel(QLatin1String(texts.progress) + name)) return 0;
        QString errorText;
        if (entries.Load(*entry, errorText) != 0) {
          platform::ShowMessage(prefix + errorText, platform::PromptIcon::Error);
          continue;
        }
      }
      if (List* inner = Entries::Inner(*entry); inner && LoadListEntries(*inner, progress, texts, entries) == 0)
        return 0;
    }
  } catch (const std::exception& error) {
    platform::ShowMessage(prefix + QString::fromLocal8Bit(error.what()), platform::PromptIcon::Error);
    return 0;
  } catch (...) {
    platform::ShowMessage(prefix + QStringLiteral(" Unknown error."), platform::PromptIcon::Error);
    return 0;
  }
  return 1;
}

}  // namespace

bool IsSameDocumentPath(const QString& a, const QString& b) {
  return itempath::NameTheSameItem(a, b) || Normalised(a).compare(Normalised(b), Qt::CaseInsensitive) == 0;
}

CDocManager::CDocManager(CTARQApp& app) : m_app(app) {}

CDocManager::~CDocManager() {
  // The documents go without closing their windows: whoever owned those has let them go.
  for (Open& open : m_open) open.document->SetClosedHandler(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Templates

bool CDocManager::RegisterDocTemplates(int familyFlags) {
  for (std::unique_ptr<CDocTemplate>& made : BuildDocTemplates(familyFlags)) m_templates.push_back(std::move(made));
  return true;
}

const CDocTemplate* CDocManager::GetDocTemplateForType(int objectType) const {
  for (const auto& docTemplate : m_templates)
    if (docTemplate->GetObjectType() == objectType) return docTemplate.get();
  return nullptr;
}

const CDocTemplate* CDocManager::FindTemplate(const QString& viewClass) const {
  for (const auto& docTemplate : m_templates)
    if (docTemplate->GetViewClass() == viewClass) return docTemplate.get();
  return nullptr;
}

const CDocTemplate* CDocManager::FindTemplateForPath(const QString& path) const {
  for (const int type : {3, 2, 1, 18}) {
    const CDocTemplate* docTemplate = GetDocTemplateForType(type);
    if (docTemplate && path.endsWith(docTemplate->GetFilterExtension(), Qt::CaseInsensitive)) return docTemplate;
  }
  return nullptr;
}

int CDocManager::TemplateIndex(const CDocTemplate* docTemplate) const {
  for (size_t i = 0; i < m_templates.size(); ++i)
    if (m_templates[i].get() == docTemplate) return static_cast<int>(i);
  return -1;
}

// ---------------------------------------------------------------------------------------------
// Opening

CBaseFoodDocument* CDocManager::OpenWithTemplate(const CDocTemplate& docTemplate, const QString& path) {
  if (!m_windows || !m_windows->CanShow(docTemplate)) return nullptr;
  std::unique_ptr<CBaseFoodDocument> document = docTemplate.CreateDocument();
  if (!document) return nullptr;
  if (path.isEmpty()) {
    if (!document->OnNewDocument()) return nullptr;
  } else {
    // The document shows the wait cursor while it loads, not over its questions.
    if (!document->OnOpenDocument(path)) return nullptr;
    document->SetPathName(path);
  }
  CBaseFoodDocument* raw = document.get();
  raw->SetClosedHandler([this](CTARQDocument* closed) { OnDocumentClosed(closed); });
  m_open.push_back({&docTemplate, std::move(document)});
  if (!m_windows->ShowDocument(*raw, docTemplate)) {
    // No window: the document must not stay open unseen, holding its record lock.
    raw->OnCloseDocument();
    return nullptr;
  }
  return raw;
}

CBaseFoodDocument* CDocManager::OpenOrCreateItemDocument(const ItemChooser& chooser, const CDocTemplate& docTemplate) {
  if (!chooser) return NewItemDocument(docTemplate);
  const std::optional<ObjectKey> chosen = chooser();
  if (!chosen) return nullptr;
  if (CBaseFoodDocument* open = ActivateOpenDocument(chosen->GetKey(), QString())) return open;
  return OpenDocumentByKey(*chosen, QString());
}

CBaseFoodDocument* CDocManager::NewItemDocument(const CDocTemplate& docTemplate) {
  CBaseFoodDocument* document = OpenWithTemplate(docTemplate, QString());
  if (!document) return nullptr;
  document->SetModifiedFlag(true);
  document->SetNew(1);
  document->SetTitle(document->GetItemName());
  OnItemDocumentOpened(*document);
  return document;
}

CBaseFoodDocument* CDocManager::OpenDocumentByKey(const ObjectKey& key, const QString& diskFile) {
  const CDocTemplate* docTemplate = GetDocTemplateForType(key.GetType());
  if (!docTemplate) return nullptr;
  return OpenDocumentByPath(BuildDocumentPath(key, diskFile), *docTemplate, diskFile);
}

CBaseFoodDocument* CDocManager::OpenDocumentByPath(const QString& path, const CDocTemplate& docTemplate,
                                                   const QString& diskFile) {
  CBaseFoodDocument* document = OpenWithTemplate(docTemplate, path);
  if (!document) return nullptr;
  if (!diskFile.isEmpty()) {
    document->SetFromDiskFile(1);
    document->SetTitle(diskFile);
  } else {
    document->SetTitle(document->GetItemName());
  }
  OnItemDocumentOpened(*document);
  return document;
}

QString CDocManager::BuildDocumentPath(const ObjectKey& key, const QString& diskFile) const {
  const CDocTemplate* docTemplate = GetDocTemplateForType(key.GetType());
  if (!docTemplate) return QString();
  const QString extension = docTemplate->GetFilterExtension();
  if (diskFile.isEmpty()) return itempath::KeyPathText(key, extension);
  return itempath::DiskPathText(diskFile, key, false, extension);
}

void CDocManager::OnItemDocumentOpened(CBaseFoodDocument& document) {
  const int type = document.GetObjectKey().GetType();
  if (type == 2 || type == 3) {
    const CPreferences* preferences = m_app.GetPreferences();
    const int count = preferences ? preferences->ReportInfoList.GetCount() : 0;
    for (int i = 0; i < count; ++i) OpenStartupReport(i, type, 1);
  }
  // The reports were posted: the document's own window is in front until they open.
  if (m_windows) m_windows->ActivateFirstView(document);
}

void CDocManager::OpenStartupReport(int index, int objectType, int mode) {
  const CPreferences* preferences = m_app.GetPreferences();
  if (!preferences || !m_windows) return;
  const CReportInfoList& reports = preferences->ReportInfoList;
  if (mode != 0 && !(mode == 1 && reports.GetFlag(index, 0) == 1)) return;
  const int command = objectType == 3   ? reports.GetPersonCommand(index)
                      : objectType == 2 ? reports.GetRecipeCommand(index)
                                        : 0;
  if (command > 0) m_windows->PostCommand(command);
}

// ---------------------------------------------------------------------------------------------
// Open documents

CBaseFoodDocument* CDocManager::ActivateOpenDocument(int itemKey, const QString& path) {
  for (CBaseFoodDocument* document : GetOpenDocuments()) {
    if (path.isEmpty()) {
      if (itemKey == -1 || document->GetItemKey() != itemKey) continue;
    } else if (!IsSameDocumentPath(document->GetPathName(), path)) {
      continue;
    }
    if (m_windows) m_windows->ActivateFirstView(*document);
    // The document's own path: an older text of the same item would list its old name.
    if (!document->GetPathName().isEmpty())
      if (IItemDocumentFrame* frame = ItemDocumentFrame()) frame->AddToRecentFileList(document->GetPathName());
    return document;
  }
  return nullptr;
}

CBaseFoodDocument* CDocManager::OpenDocumentFile(const QString& path) {
  if (itempath::GetDiskFileFlags(path) != 0) return OpenItemFromDiskFile(path);
  if (CBaseFoodDocument* open = ActivateOpenDocument(-1, path)) return open;
  const CDocTemplate* docTemplate = FindTemplateForPath(path);
  if (!docTemplate) return nullptr;
  CBaseFoodDocument* document = OpenWithTemplate(*docTemplate, path);
  if (!document) return nullptr;
  document->SetTitle(document->GetItemName());
  OnItemDocumentOpened(*document);
  return document;
}

CBaseFoodDocument* CDocManager::OpenItemFromDiskFile(const QString& path) {
  QString file = path;
  QString documentPath;
  if (itempath::GetDiskFileFlags(path) != 0) {
    documentPath = path;
    file = path.section(QLatin1Char('|'), 0, 0);
  }
  if (!QFileInfo::exists(file)) {
    platform::ShowMessage(file + QStringLiteral(" does not exist."), platform::PromptIcon::Warning);
    return nullptr;
  }
  IItemDataFile* reader = GetItemDataFile();
  ItemDataFileHead head;
  QString errorText;
  if (!reader || !reader->ReadHead(file, head, errorText)) {
    platform::ShowMessage(errorText.trimmed().isEmpty() ? QStringLiteral("Error reading %1.").arg(file)
                                                        : QStringLiteral("Error reading %1: %2").arg(file, errorText.trimmed()),
                          platform::PromptIcon::None);
    return nullptr;
  }
  if (!head.Refusal.isEmpty()) {
    platform::ShowMessage(head.Refusal, platform::PromptIcon::Error);
    return nullptr;
  }
  if (head.PrimaryKey < kFirstUserItemKey) {
    platform::ShowMessage(QLatin1String(kMakersItemFromDisk), platform::PromptIcon::Warning);
    return nullptr;
  }
  // A file whose first element is no item the program opens, or an item of a kind that this
  // program's settings do not offer, would open nothing: say so rather than nothing.
  if (head.Type == 0 || !GetDocTemplateForType(head.Type)) {
    platform::ShowMessage(QLatin1String(kTypeNotSupported), platform::PromptIcon::Error);
    return nullptr;
  }
  if (documentPath.isEmpty() && head.Type != 0)
    documentPath = BuildDocumentPath(ObjectKey(head.PrimaryKey, 1, head.Type), file);
  if (CBaseFoodDocument* open = ActivateOpenDocument(-1, documentPath)) return open;

  const daxLayer::ConnectionPtr conn = m_app.GetDatabaseConnection();
  if (!conn) return nullptr;
  CIProgressDisplay* progress = m_app.OpenProgress(QStringLiteral("Opening File Document"));
  DiskItemInfo& disk = m_app.GetDiskItem();
  disk.DiskItemKey = head.PrimaryKey;
  disk.DiskItemTarqCode = head.TarqCode;
  disk.DiskItemNutrientRefNum = head.NutrientRefNum;
  disk.DiskItemLoading = true;
  std::unique_ptr<CBaseFoodInterface> item = reader->Read(file, conn, errorText);
  disk.DiskItemLoading = false;
  const bool loaded = [&] {
    if (!item) return false;
    if (item->GetObjectType() == 3) {
      if (!CPreferences::ArePersonsOffered(m_app.GetDocumentKindFlags())) {
        platform::ShowMessage(QLatin1String(kTypeNotSupported), platform::PromptIcon::Error);
        return false;
      }
      // The file names the person's activities by key alone.
      const auto* person = dynamic_cast<const CPerson*>(item.get());
      CExerciseLog* log = person ? person->GetExerciseLog() : nullptr;
      if (log && LoadExerciseItems(conn, *log, progress) == 0) return false;
    }
    // A list (a person's diet log too) names its foods by key alone.
    CFoodlist* list = item->AsFoodlist();
    return !list || LoadFoodlistItems(conn, *list, progress) != 0;
  }();
  if (!loaded) {
    m_app.CloseProgress();
    return nullptr;
  }
  const ObjectKey key = item->GetObjectKey();
  CBaseFoodDocument::SetPendingItem(std::move(item));
  CBaseFoodDocument* document = OpenDocumentByKey(key, file);
  // A document that did not open leaves no item waiting for the next one.
  CBaseFoodDocument::SetPendingItem(nullptr);
  m_app.CloseProgress();
  return document;
}

int CDocManager::LoadFoodlistItems(const daxLayer::ConnectionPtr& conn, CFoodlist& list,
                                   CIProgressDisplay* progress) {
  return LoadListEntries(list, progress, kFoodlistEntryTexts, FoodlistEntries{conn});
}

int CDocManager::LoadExerciseItems(const daxLayer::ConnectionPtr& conn, CExerciseList& list,
                                   CIProgressDisplay* progress) {
  return LoadListEntries(list, progress, kExerciseEntryTexts, ExerciseEntries{conn});
}

std::vector<CBaseFoodDocument*> CDocManager::GetOpenDocuments() const {
  std::vector<const Open*> ordered;
  for (const Open& open : m_open) ordered.push_back(&open);
  std::stable_sort(ordered.begin(), ordered.end(), [this](const Open* a, const Open* b) {
    return TemplateIndex(a->docTemplate) < TemplateIndex(b->docTemplate);
  });
  std::vector<CBaseFoodDocument*> documents;
  for (const Open* open : ordered) documents.push_back(open->document.get());
  return documents;
}

std::vector<OpenDocumentInfo> CDocManager::ListOpenDocuments(int objectType) const {
  std::vector<OpenDocumentInfo> list;
  for (CBaseFoodDocument* document : GetOpenDocuments())
    if (document->GetDocumentType() == objectType && document->GetBaseFood())
      list.push_back({document->GetItemName(), document->GetPathName(), document->GetObjectKey()});
  return list;
}

// ---------------------------------------------------------------------------------------------
// Closing

void CDocManager::CloseAllDocuments() {
  m_closingAll = true;
  // A document that closes leaves the list: walk a copy, asking each that is still open.
  for (CBaseFoodDocument* document : GetOpenDocuments()) {
    const bool stillOpen =
        std::any_of(m_open.begin(), m_open.end(), [document](const Open& o) { return o.document.get() == document; });
    if (stillOpen && document->SaveModified()) document->OnCloseDocument();
  }
  m_closingAll = false;
}

void CDocManager::OnDocumentClosed(CTARQDocument* document) {
  const auto found =
      std::find_if(m_open.begin(), m_open.end(), [document](const Open& o) { return o.document.get() == document; });
  if (found == m_open.end()) return;
  std::unique_ptr<CBaseFoodDocument> closing = std::move(found->document);
  m_open.erase(found);
  // The document returns from its close without touching itself again: it goes now.
}
