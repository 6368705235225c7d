/*
 * Makes a report's sections on demand, readies them for a run, and lays them onto pages or joins
 * their texts. m_sections keeps the sections from run to run, while m_chosenIds holds the ids of
 * the current run in order: BuildSections refills it, and PrintPage, ExportText and EndPrint walk
 * it. Page progress is held in the sections themselves, so PrintPage starts again from the first
 * chosen id on each page and lets PrintPart decide what belongs there. EndPrint has to follow a
 * build, because it takes the diet section's grid out of printing mode.
 */
#include "report/framework/ReportSectionList.h"

#include "app/RecipeDoc.h"
#include "food/BaseFoodInterface.h"
#include "food/Recipe.h"
#include "platform/Prompt.h"
#include "report/framework/AnalysisGridFinder.h"
#include "report/framework/IDocumentReportHandler.h"
#include "report/framework/IPrintReportView.h"
#include "report/framework/IReportHandler.h"
#include "report/framework/ITreeViewReportsReportControlHandler.h"
#include "report/framework/ITreeViewReportsReportControlSection.h"
#include "report/framework/ReportControlHandler.h"
#include "report/framework/ReportControlSection.h"
#include "report/framework/ReportDocumentHandler.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

using reportframework::IReportGrid;
using reportframework::ReportPrintInfo;

const QString CReportSectionList::kNoSectionsToExportText =
    QStringLiteral("No Report Sections are selected to export. See View > Preferences > Reports.");
const QString CReportSectionList::kMyPlateNeedsProfileText =
    QStringLiteral("You must select a profile to view the My Plate report. Skipping report.");
const QString CReportSectionList::kAllocateFailedText =
    QStringLiteral("Failed to allocate report section report control.");

namespace {
constexpr int kDietSection = 5;
constexpr int kPreparationMethod = 37;
constexpr int kPreparationInstructions = 38;
constexpr int kRecipeMyPlate = 56;
constexpr int kIngredientCosts = 73;
constexpr int kIngredientCostRows = 74;

// Sections whose grids let expand-all open the children of record rows.
bool ExpandsRecordRows(int id) {
  switch (id) {
    case 5:
    case 6:
    case 7:
    case 13:
    case 32:
    case 42:
    case 43:
    case 47:
    case 48:
      return true;
    default:
      return false;
  }
}

bool IsAnalysisCopySection(int id) { return id == 13 || id == 15 || id == 47 || id == 48 || id == 50; }

// Refresh modes 1, 2 and 4 refresh only their sections; other bits are handed on.
bool IsRefreshedInMode(int mode, int id) {
  // The bits combine: mode 3 lets 5, 32 and 6 through, while mode 8 has none of the three low bits
  // and lets every id through.
  if ((mode & 7) == 0) return true;
  return ((mode & 1) && (id == 5 || id == 32)) || ((mode & 2) && id == 6) || ((mode & 4) && id == 7);
}

bool RecipeHasProfile(CTARQDocument* document) {
  // A null document or one that is not a recipe gives null here, so the answer is false and
  // BuildSections leaves out section 56.
  const auto* recipeDoc = dynamic_cast<CRecipeDoc*>(document);
  const CRecipe* recipe = recipeDoc ? recipeDoc->GetRecipe() : nullptr;
  // A standard profile is a profile too, not only a compared person.
  int kind = 0;
  return recipe && recipe->GetCompareKind(kind);
}

CTARQDocument* DocumentOf(IDocumentReportHandler* handler) {
  if (!handler) return nullptr;
  CReportDocumentHandler* adaptor = handler->GetReportDocumentHandler();
  // The adaptor's document goes before the handler's own.
  return adaptor ? adaptor->GetDocument() : handler->GetDocument();
}
}  // namespace

CReportSectionList::CReportSectionList() = default;

// During destruction the virtual DetachViewControl resolves to this class's version, not to an
// override in a derived list.
CReportSectionList::~CReportSectionList() { DeleteSections(); }

void CReportSectionList::DeleteSections() {
  for (auto& section : m_sections) DetachViewControl(section.get());
  m_sections.clear();
}

CReportSection* CReportSectionList::FindSection(int id) const {
  const int wanted = id == kIngredientCostRows ? kIngredientCosts : id;
  for (const auto& section : m_sections)
    if (section->GetId() == wanted) return section.get();
  return nullptr;
}

CReportSection* CReportSectionList::GetSectionAt(int index) const {
  return index >= 0 && index < GetSectionCount() ? m_sections[static_cast<size_t>(index)].get() : nullptr;
}

CReportSection* CReportSectionList::GetOrCreateSection(int id, IDocumentReportHandler* handler) {
  CReportSection* section = FindSection(id);
  if (!section && handler) {
    if (std::unique_ptr<CReportSection> created = handler->CreateSection(id)) {
      section = created.get();
      m_sections.push_back(std::move(created));
    }
  }
  auto* gridSection = dynamic_cast<CReportControlSection*>(section);
  // A section without the grid flag or of another class needs no grid and is returned as it is; so
  // is null.
  if (!section || !section->IsGridSection() || !gridSection) return section;
  if (gridSection->GetReportControl()) return section;

  CReportControlHandler* own = gridSection->GetReportControlHandler();
  // A grid that the section's own handler already has is reused and not adopted; only a grid made
  // further down passes into the section's ownership.
  if (own && own->GetReportControl()) {
    gridSection->SetReportControl(own->GetReportControl());
    return section;
  }
  CReportControlHandler* maker = handler ? handler->GetReportControlHandler() : nullptr;
  std::unique_ptr<IReportGrid> grid = maker ? maker->CreateReportControl(id) : nullptr;
  // The section stays in the list without a grid, so the next request for this id finds it and
  // tries to make the grid again.
  if (!grid) {
    platform::ShowMessage(kAllocateFailedText, platform::PromptIcon::Error);
    return nullptr;
  }
  if (ExpandsRecordRows(id)) grid->SetExpandRecordRows(true);
  // Taken before the move empties the pointer, since the section's handler is still to be given
  // the same grid.
  IReportGrid* raw = grid.get();
  gridSection->AdoptReportControl(std::move(grid));
  if (own && !own->GetReportControl()) own->SetReportControl(raw);
  gridSection->SetupReportControl();
  return section;
}

void CReportSectionList::DetachViewControl(CReportSection* section) {
  auto* gridSection = dynamic_cast<CReportControlSection*>(section);
  if (gridSection && !gridSection->OwnsReportControl()) gridSection->SetReportControl(nullptr);
}

void CReportSectionList::BuildSections(ReportPrintInfo*, IDocumentReportHandler* handler, const QRect& rect,
                                       const CLongVector& ids) {
  // The ids passed in must not be this list's own, which GetChosenIds hands out by reference: they
  // would be cleared before being read.
  m_chosenIds.Clear();
  CTARQDocument* document = DocumentOf(handler);
  int next = 0;
  bool pending = false;  // the id after 37 comes without advancing through the ids
  int pendingId = 0;
  // For the ids 37, 5 the order is 37, 38, 5. A 38 that also stands later in the ids is then
  // dropped as already chosen. When 37 itself is skipped, because it repeats or has no section, it
  // does not bring 38.
  while (pending || next < ids.GetCount()) {
    const int id = pending ? pendingId : ids.GetAt(next++);
    pending = false;
    // An id already in this run would print its section twice.
    if (m_chosenIds.Contains(id)) continue;
    if (id == kRecipeMyPlate && !RecipeHasProfile(document)) {
      platform::ShowMessage(kMyPlateNeedsProfileText, platform::PromptIcon::None);
      continue;
    }
    CReportSection* section = GetOrCreateSection(id, handler);
    if (!section) continue;
    // Only ids that got a section are recorded, so the later steps of the run do not meet the
    // failed ones.
    m_chosenIds.Add(id);
    section->Prepare(document, rect.width());
    if (id == kDietSection) {
      if (CReportControlHandler* grid = section->GetReportControlHandler()) grid->SetPrinting(1);
    } else if (IsAnalysisCopySection(id)) {
      if (auto* copying = dynamic_cast<ITreeViewReportsReportControlSection*>(section)) {
        // The window's grid goes with the window: the section asks for it at each refresh, this
        // build's and the document's later updates alike, and never keeps it.
        if (ITreeViewReportsReportControlHandler* copier = copying->GetTreeViewHandler())
          copier->SetSourceReportControl([document, id] { return reportframework::FindAnalysisGrid(document, id); });
        IReportGrid* source = reportframework::FindAnalysisGrid(document, id);
        auto* gridSection = dynamic_cast<CReportControlSection*>(section);
        if (source && gridSection && gridSection->GetReportControl()) {
          reportframework::ReportModel& model = gridSection->GetReportControl()->GetModel();
          // The window grid's sort column and direction are copied before the Refresh below, so
          // the rebuild already finds them in the model.
          model.SetSortItemIndex(source->GetModel().GetSortItemIndex());
          model.SetSortIncreasing(source->GetModel().IsSortIncreasing());
        }
      }
    } else if (id == kPreparationMethod) {
      pending = true;
      pendingId = kPreparationInstructions;
    }
    section->Refresh(IReportHandler::kRebuildColumns);
  }
}

// The answer is what the view chose, not what was built: skipped ids are still in it and an added
// 38 is not. Without ids, rect and the chosen ids of the previous run stay untouched.
CLongVector CReportSectionList::BuildSectionsForView(ReportPrintInfo& info, IPrintReportView& view, QRect& rect) {
  const CLongVector ids = view.GetChosenSectionIds();
  if (!ids.IsEmpty()) {
    rect = view.GetPrintablePageRect(info);
    BuildSections(&info, view.GetDocumentReportHandler(), rect, ids);
  }
  return ids;
}

void CReportSectionList::ApplyReportFontToSections() {
  for (const auto& section : m_sections)
    if (auto* gridSection = dynamic_cast<CReportControlSection*>(section.get());
        gridSection && section->IsGridSection())
      if (IReportGrid* grid = gridSection->GetReportControl()) CReportControlSection::ApplyReportFont(*grid);
}

void CReportSectionList::RefreshSections(int mode) {
  // m_refreshingId names the section while its Refresh runs; the former value comes back at the
  // end, so a caller that had set it keeps its own.
  const int saved = m_refreshingId;
  ApplyReportFontToSections();
  for (const auto& section : m_sections) {
    if (!section->IsGridSection()) continue;
    const int id = section->GetId();
    if (!IsRefreshedInMode(mode, id)) continue;
    // Reached only when the three low bits of mode are clear, since modes 1, 2 and 4 let neither
    // 14 nor 49 through.
    if (id == 14 || id == 49) mode = IReportHandler::kRebuildColumns;
    m_refreshingId = id;
    section->Refresh(mode);
  }
  m_refreshingId = saved;
}

int CReportSectionList::PrintPage(ReportPrintInfo& info, QRect& rect, bool recount, bool printAll, int* foundId) {
  if (m_chosenIds.IsEmpty()) return kEndOfDocument;
  const int pageTop = rect.top();
  const bool showCost = util::Preferences().GetShowCost() != 0;
  bool seenCosts = false;
  bool lastFinished = true;  // the last section found ended or was skipped (or none was found)
  int result = kPageEnds;
  for (const int id : m_chosenIds) {
    // With 73 and 74 chosen in that order, 74 is passed over. With 74 alone, FindSection gives
    // section 73, which prints only when the cost preference is on.
    if (id == kIngredientCostRows && (!showCost || seenCosts)) continue;
    if (id == kIngredientCosts) seenCosts = true;
    CReportSection* section = FindSection(id);
    if (!section) continue;
    // A skipped section counts as finished, so a report whose last sections are empty or
    // unselected can still reach its end.
    if (!section->HasData() || (!printAll && !section->IsSelected(0))) {
      section->ClearStartFlag();
      lastFinished = true;
      continue;
    }
    if (section->GetFlags() & CReportSection::kStartsPage) {
      // The section is left for the next call, which meets it at the top of a fresh page. In the
      // unused case, SetCanStart(1) lifts the refusal set by the constructor.
      if (rect.top() != pageTop) return kPageEnds;
      section->SetCanStart(1);
    }
    const int code = section->PrintPart(info, rect, recount, pageTop, result, foundId);
    if (foundId && code == CReportSection::kFoundPage) return CReportSection::kFoundPage;
    // result was written by the section if it printed. If it refused to start without writing one,
    // the value is still that of an earlier section, or kPageEnds when none wrote any.
    if (code == CReportSection::kPageDone) return result;
    // A last page of 0 here means a section that has begun but whose first page lies after the
    // current one, so the document has not ended.
    lastFinished = code == CReportSection::kNeverStarted || section->GetLastPage() != 0;
  }
  if (lastFinished && recount) {
    // Only an unknown page count is filled in: if the recount of a three-page report ends on page
    // 3, maxPage becomes 3 and later recounts leave it alone.
    if (info.maxPage == ReportPrintInfo::kUnknownPage) info.maxPage = static_cast<uint16_t>(info.currentPage);
    return kEndOfDocument;
  }
  return result;
}

void CReportSectionList::EndPrint(ReportPrintInfo* info) {
  for (const int id : m_chosenIds) {
    CReportSection* section = FindSection(id);
    if (!section) continue;
    if (id == kDietSection)
      if (CReportControlHandler* grid = section->GetReportControlHandler()) grid->SetPrinting(0);
    section->EndPrint(info);
  }
}

QString CReportSectionList::ExportText(ReportPrintInfo* info, IDocumentReportHandler* handler, const QRect& rect,
                                       const CLongVector& ids, int flag) {
  // The build also refreshes the sections, so the texts come from current content. Unlike
  // PrintPage, the export asks neither HasData nor IsSelected nor the cost preference: each chosen
  // section is asked for its text.
  BuildSections(info, handler, rect, ids);
  QString text;
  if (m_chosenIds.IsEmpty()) {
    platform::ShowMessage(kNoSectionsToExportText, platform::PromptIcon::None);
    // The message also becomes the exported text, since the loop below has no ids to walk.
    text = kNoSectionsToExportText;
  }
  bool seenCosts = false;
  for (const int id : m_chosenIds) {
    // The costs live in section 73: after it, 74 would write the same block again.
    if (id == kIngredientCostRows && seenCosts) continue;
    if (id == kIngredientCosts) seenCosts = true;
    if (CReportSection* section = FindSection(id)) {
      QString part;
      section->GetExportText(part, flag);
      text += part;
    }
  }
  // Needed although nothing was printed, because the build switched the diet grid to printing.
  // Sections get a null print info here, so their EndPrint must accept it.
  EndPrint(nullptr);
  return text;
}

void CReportSectionList::PreparePieChartSection(IPrintReportView& view) {
  const int kind = view.GetObjectType();
  const int id = kind == 2 ? 52 : kind == 3 ? 17 : 0;
  if (id == 0 || !IsChosen(id)) return;
  CReportSection* section = FindSection(id);
  if (!section) return;
  // Prepare sets both pages to 0, which PrintPart would read as not started; putting them back
  // lets the section be drawn again on the pages it already had.
  const unsigned first = section->GetFirstPage();
  const unsigned last = section->GetLastPage();
  section->Prepare(DocumentOf(view.GetDocumentReportHandler()), 0);
  section->SetFirstPage(first);
  section->SetLastPage(last);
}
