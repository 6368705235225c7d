#pragma once
// The task panel's content without a widget: the groups Open, Documents and the two report
// groups of the active document kind, with the expanded state each group keeps across
// rebuilds. The panel widget only shows the groups and forwards clicks; the frame rebuilds the
// model whenever the active document kind changes or a rebuild is asked for.
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "util/ObjectKey.h"

namespace reportframework {
class CMenuData;
class CReportsConfigurableGroup;
class CReportsGroups;
}  // namespace reportframework

namespace frame {

// Icon ids of the kinds and of the two report lists.
constexpr int kIconPerson = 56655;
constexpr int kIconRecipe = 56656;
constexpr int kIconIngredient = 56657;
constexpr int kIconLabel = 56658;
constexpr int kIconReports = 56659;
constexpr int kIconReportsQorn = 56660;

// Group ids.
constexpr int kGroupNew = 0;
constexpr int kGroupOpen = 1;
constexpr int kGroupDocuments = 2;
constexpr int kGroupReports = 3;
constexpr int kGroupReportsQorn = 4;

// Commands of the report groups' extra items.
constexpr int kCommandMoreReports = 45047;
constexpr int kCommandConfigureReports = 45048;
constexpr int kCommandMoreQorn = 45049;
constexpr int kCommandConfigureQorn = 45050;
// The report lists of the current group, as GetReportList names them.
constexpr int kReportListQorn = 45046;
constexpr int kReportListOriginal = 45047;
// The first command of the Documents items (command = first + index).
constexpr int kCommandFirstDocument = 56450;

// An open item document as the panel lists it.
struct OpenDocumentEntry {
  QString itemName;
  QString pathText;  // the document's path text; may be empty for an item never stored
  ObjectKey key;
  int documentType = 0;  // 3 person, 2 recipe, 1 ingredient, 18 label
};

struct TaskPanelItem {
  int commandId = 0;
  QString caption;
  int iconId = 0;
  // The report entry of a report item (null for the other items); the tooltip comes from it.
  const reportframework::CMenuData* entry = nullptr;
};

struct TaskPanelGroup {
  int id = 0;
  QString caption;
  bool expanded = true;
  std::vector<TaskPanelItem> items;
};

// The icon of a document type (0 for a type that has none).
int DocumentIconId(int documentType);

class CTaskPanelModel {
 public:
  using OpenDocumentsSource = std::function<std::vector<OpenDocumentEntry>()>;
  using ActivateDocument = std::function<void(const ObjectKey& key, const QString& pathText)>;

  CTaskPanelModel();

  // Where the open documents come from, and what activates one of them.
  void SetOpenDocumentsSource(OpenDocumentsSource source) { m_openDocuments = std::move(source); }
  void SetActivateDocument(ActivateDocument activate) { m_activate = std::move(activate); }

  // Rebuilds every group: Open, Documents when a document is open, and the report groups of the
  // given report group (null: none). Each group keeps the expanded state it had when shown.
  void Rebuild(reportframework::CReportsGroups* reportGroup);

  const std::vector<TaskPanelGroup>& GetGroups() const { return m_groups; }
  // The shown group of the id, or null.
  const TaskPanelGroup* FindGroup(int id) const;
  // The user expanded or collapsed a shown group.
  void SetExpanded(int groupId, bool expanded);
  // The remembered state of a group (shown or not); false for an id outside 0..4.
  bool IsExpanded(int groupId) const;

  const std::vector<OpenDocumentEntry>& GetOpenDocuments() const { return m_documents; }
  // The Documents item of the index was chosen: the document of its path text (key -1), or of
  // its key when the path text is empty, is activated. False for an index out of range.
  bool OnDocumentItem(int index);

  // The New group, which the class offers but the panel does not show.
  static TaskPanelGroup NewGroup();

 private:
  void AddReportGroup(int id, const QString& caption, const reportframework::CReportsConfigurableGroup& list,
                      int moreId, int configureId);

  std::array<bool, 5> m_expanded;
  std::vector<TaskPanelGroup> m_groups;
  std::vector<OpenDocumentEntry> m_documents;
  OpenDocumentsSource m_openDocuments;
  ActivateDocument m_activate;
};

}  // namespace frame
