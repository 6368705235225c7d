#include "reference/ReferenceLoaders.h"

#include <QSet>
#include <algorithm>
#include <optional>
#include <vector>

#include "database/BoundList.h"
#include "database/DaxConnection.h"
#include "database/DaxLayer.h"
#include "database/PersistReportTables.h"
#include "database/StartupReads.h"
#include "database/TypedRows.h"
#include "reference/NutrientInfo.h"
#include "reference/RefPersist.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceStore.h"
#include "util/GroupKeys.h"
#include "util/LongVector.h"
#include "util/MeasureInfo.h"
#include "util/ProgressDisplay.h"

using refstore::Store;

namespace {

// How a loader reports a failure in the caller's error text.
struct Rules {
  bool emptyAtEntry = false;               // the error text is emptied on entry
  const char* entry = nullptr;             // appended on entry (and kept when the load succeeds)
  const char* unknown = "Unknown error.";  // text of a failure that is not the database layer's
  const char* replaceWith = nullptr;       // any failure replaces the whole error text with this
  const char* after = nullptr;             // appended after the failure's text
  bool providerErrors = true;              // the connection's provider errors come last
};

template <class F>
bool RunLoader(const daxLayer::ConnectionPtr& conn, QString& errorText, const Rules& r, F&& body) {
  if (r.emptyAtEntry) errorText.clear();
  if (r.entry) errorText += QString::fromUtf8(r.entry);
  try {
    // Under a savepoint inside a transaction, so that a failed read leaves it usable.
    daxLayer::CSavepoint savepoint(conn);
    body();
    savepoint.Release();
    return true;
  } catch (const daxLayer::CAPIException& e) {
    if (r.replaceWith)
      errorText = QString::fromUtf8(r.replaceWith);
    else
      errorText += e.GetMessageString();
  } catch (...) {
    errorText = r.replaceWith ? QString::fromUtf8(r.replaceWith) : errorText + QString::fromUtf8(r.unknown);
  }
  if (r.after) errorText += QString::fromUtf8(r.after);
  if (r.providerErrors) errorText += daxLayer::TraceADOErrors(conn);
  return false;
}

void ShowLoading(CIProgressDisplay* progress, const QString& name) {
  if (progress) progress->SetProgressText(QStringLiteral("Loading ") + name);
}

// Every row of the table, read once (nothing edits them here), each field in its own type.
std::unique_ptr<daxLayer::CTypedRows> AllRows(const daxLayer::ConnectionPtr& conn, const char* table) {
  return std::make_unique<daxLayer::CTypedRows>(conn, QStringLiteral("SELECT * FROM ") + QLatin1String(table));
}

using daxLayer::ColumnName;

// A column's name as a text, made once for each name: the loaders ask for the same few names on
// every row. Kept by the name's address, which only a literal gives.
const QString& Column(ColumnName name) {
  thread_local QHash<const char*, QString> names;
  auto it = names.find(name.Text());
  if (it == names.end()) it = names.insert(name.Text(), QString::fromLatin1(name.Text(), name.Size()));
  return *it;
}

template <class T, class D>
void Field(const daxLayer::RecordsetPtr& rs, ColumnName column, T& value, const D& defaultValue) {
  daxLayer::GetField(rs, Column(column), value, defaultValue);
}
template <class T, class D>
void Field(const std::unique_ptr<daxLayer::CTypedRows>& rows, ColumnName column, T& value, const D& defaultValue) {
  rows->Get(column, value, defaultValue);
}

template <class Rows>
int Int(const Rows& rs, ColumnName column) {
  int v = -1;
  Field(rs, column, v, -1);
  return v;
}
template <class Rows>
short Short(const Rows& rs, ColumnName column) {
  short v = -1;
  Field(rs, column, v, short(-1));
  return v;
}
template <class Rows>
QString Text(const Rows& rs, ColumnName column) {
  QString v;
  Field(rs, column, v, QString());
  return v;
}
template <class Rows>
bool Bool(const Rows& rs, ColumnName column) {
  bool v = false;
  Field(rs, column, v, false);
  return v;
}
template <class Rows>
double Double(const Rows& rs, ColumnName column) {
  double v = -1.0;
  Field(rs, column, v, -1.0);
  return v;
}

bool CaseBlindLess(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

}  // namespace

bool LoadProductList(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay*) {
  return RunLoader(conn, errorText, {.emptyAtEntry = true, .unknown = "Unknown error. ", .providerErrors = false}, [&] {
    auto& list = Store().products;
    list.clear();
    for (auto rs = AllRows(conn, "ProductCode"); !rs->IsEOF(); rs->MoveNext())
      list.emplace_back(Int(rs, "ProductKey"), Text(rs, "ProductName"));
    std::stable_sort(list.begin(), list.end(), [](const CProductInfo& a, const CProductInfo& b) {
      return CaseBlindLess(a.GetProductName(), b.GetProductName());
    });
  });
}

bool LoadSupplierList(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay*) {
  return RunLoader(conn, errorText, {.providerErrors = false}, [&] {
    auto& list = Store().suppliers;
    list.clear();
    for (auto rs = AllRows(conn, "Supplier"); !rs->IsEOF(); rs->MoveNext())
      list.emplace_back(Int(rs, "SupplierKey"), Text(rs, "SupplierName"));
    std::stable_sort(list.begin(), list.end(), [](const CSupplierInfo& a, const CSupplierInfo& b) {
      return CaseBlindLess(a.GetSupplierName(), b.GetSupplierName());
    });
  });
}

bool LoadFatBlendList(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay*) {
  return RunLoader(conn, errorText, {.unknown = "Unknown error. ", .after = " LoadFatBlendList"}, [&] {
    auto& list = Store().fatBlends;
    list.clear();
    for (auto rs = AllRows(conn, "FatFormulatorItems"); !rs->IsEOF(); rs->MoveNext()) {
      CFatBlend blend;
      blend.SetFatBlendKey(Int(rs, "FatBlendKey"));
      blend.SetFatBlendName(Text(rs, "FatBlendName"));
      blend.SetFatBlendType(Bool(rs, "FatBlendType") ? 1 : 0);
      blend.SetLowFatItemId(Int(rs, "LowFatItemId"));
      blend.SetHighFatItemId(Int(rs, "HighFatItemId"));
      blend.SetWaterItemId(Int(rs, "WaterItemId"));
      list.push_back(blend);
    }
  });
}

bool LoadFieldInfoList(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay*) {
  return RunLoader(conn, errorText, {.replaceWith = " LoadFieldInfoList "}, [&] {
    auto& list = Store().fields;
    list.clear();
    for (auto rs = AllRows(conn, "UFieldInfo"); !rs->IsEOF(); rs->MoveNext())
      list.emplace_back(Int(rs, "FieldKey"), Text(rs, "FieldDesc"), Short(rs, "FieldDataType"),
                        Short(rs, "FieldClassType"));
  });
}

bool LoadMeasureInfoList(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay*) {
  return RunLoader(conn, errorText, {}, [&] {
    ClearMeasureInfoList();
    for (auto rs = AllRows(conn, "UMeasureInfo"); !rs->IsEOF(); rs->MoveNext())
      StoreMeasureInfo(CMeasureInfo(Int(rs, "MeasureKey"), Short(rs, "Type"), Double(rs, "ConversionFactor"),
                                    Text(rs, "Name"), Text(rs, "AbbreviatedName")));
  });
}

bool LoadGenderInfoList(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress) {
  return RunLoader(conn, errorText, {.emptyAtEntry = true, .unknown = "Unknown error. "}, [&] {
    auto& list = Store().genders;
    list.clear();
    for (auto rs = AllRows(conn, "UGenderInfo"); !rs->IsEOF(); rs->MoveNext()) {
      list.emplace_back(Short(rs, "GenderKey"), Text(rs, "Name"));
      ShowLoading(progress, list.back().GetName());
    }
  });
}

bool LoadActivityInfoList(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress) {
  return RunLoader(conn, errorText, {.unknown = "Unknown error. "}, [&] {
    auto& list = Store().activities;
    list.clear();
    for (auto rs = AllRows(conn, "UActivityInfo"); !rs->IsEOF(); rs->MoveNext()) {
      list.emplace_back(Int(rs, "ActivityKey"), Text(rs, "Name"), Bool(rs, "IsHeading"), Double(rs, "METs"));
      ShowLoading(progress, list.back().GetName());
    }
  });
}

bool LoadNutrientInfoList(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress) {
  return RunLoader(conn, errorText, {}, [&] {
    ClearNutrientInfoList();
    for (auto rs = AllRows(conn, "UNutrientInfo"); !rs->IsEOF(); rs->MoveNext()) {
      CNutrientInfo nutrient;
      nutrient.Set(Int(rs, "NutrientKey"), Bool(rs, "IsCalculated"), Bool(rs, "IsUserCreated"), Text(rs, "Name"),
                   Text(rs, "AbbreviatedName"), Text(rs, "UnitOfMeasure"), Int(rs, "PrimaryGroup"),
                   Int(rs, "SecondaryGroup"));
      StoreNutrientInfo(nutrient);
      ShowLoading(progress, nutrient.GetName());
    }
  });
}

bool LoadClaimNutrientsList(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  return RunLoader(
      conn, errorText, {.emptyAtEntry = true, .replaceWith = "Unknown error.", .after = " LoadClaimNutrientsList\n\n "},
      [&] {
        auto& map = Store().claimNutrients;
        map.clear();
        for (auto rs = AllRows(conn, "UClaimNutrientInfo"); !rs->IsEOF(); rs->MoveNext())
          map.emplace(Int(rs, "NutrientKey"),
                      CClaimNutrientInfo(Text(rs, "Name"), Bool(rs, "NameIsPlural"), Text(rs, "SingularName")));
      });
}

bool LoadClaimsList(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  return RunLoader(conn, errorText,
                   {.emptyAtEntry = true, .replaceWith = "Unknown error.", .after = " LoadClaimsList\n\n"}, [&] {
                     auto& map = Store().claims;
                     map.clear();
                     for (auto rs = AllRows(conn, "UNutrientContentClaim"); !rs->IsEOF(); rs->MoveNext())
                       map.emplace(Int(rs, "ClaimKey"), Text(rs, "ClaimDesc"));
                   });
}

bool LoadApplicationTextList(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay*) {
  return LoadApplicationTexts(conn, Store().applicationTexts, errorText) == 0;
}

bool ClearReportTables(const daxLayer::ConnectionPtr& conn, QString& errorText, int ownerKey) {
  return RunLoader(conn, errorText, {}, [&] {
    refpersist::RegisterReferenceProcedures();
    auto cmd = daxLayer::GetSPCommand(conn, QStringLiteral("sp_DEL_ReportTables"));
    cmd->AppendParameter(QStringLiteral("@intOwnerID"), ownerKey);
    cmd->Execute();
  });
}

namespace kvb {

bool LoadYieldInfoList(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress) {
  return RunLoader(conn, errorText, {.entry = "kvb::LoadYieldInfoList ", .unknown = "Unknown error. "}, [&] {
    auto& list = Store().yields;
    list.clear();
    for (auto rs = AllRows(conn, "UYieldInfo"); !rs->IsEOF(); rs->MoveNext()) {
      list.emplace_back(Int(rs, "YieldKey"), Text(rs, "Name"));
      ShowLoading(progress, list.back().GetName());
    }
  });
}

bool LoadActivityLevelInfoList(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress) {
  return RunLoader(conn, errorText, {.entry = "kvb::LoadActivityLevelInfoList "}, [&] {
    auto& list = Store().activityLevels;
    list.clear();
    for (auto rs = AllRows(conn, "UActivityLevelInfo"); !rs->IsEOF(); rs->MoveNext()) {
      list.emplace_back(Short(rs, "ActivityLevelKey"), Text(rs, "Name"));
      ShowLoading(progress, list.back().GetName());
    }
  });
}

bool LoadNutrientCategoryInfoList(const daxLayer::ConnectionPtr& conn, QString& errorText,
                                  CIProgressDisplay* progress) {
  return RunLoader(conn, errorText, {.entry = "kvb::LoadNutrientCategoryInfoList "}, [&] {
    auto& list = Store().categories;
    list.clear();
    for (auto rs = AllRows(conn, "UNutrientGroupInfo"); !rs->IsEOF(); rs->MoveNext()) {
      const int key = Int(rs, "NutrientGroupKey");
      const QString name = Text(rs, "NutrientGroupName");
      ShowLoading(progress, name);
      if (key >= 60001 && key <= 60014) list.emplace_back(key, name);
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const CNutrientCategoryInfo& a, const CNutrientCategoryInfo& b) { return a.IsLessThan(b); });
  });
}

bool LoadPrimaryRecipeHACCPs(const daxLayer::ConnectionPtr& conn, const CLongVector& haccpTypes, QString& errorText,
                             CIProgressDisplay* progress) {
  return RunLoader(conn, errorText, {.entry = "kvb::LoadPrimaryRecipeHACCPs "}, [&] {
    refpersist::RegisterReferenceProcedures();
    auto& list = Store().haccps;
    list.clear();
    for (int type : haccpTypes) {
      auto cmd = daxLayer::GetSPCommand(conn, QStringLiteral("spRET_HACCP_Tree"));
      cmd->AppendParameter(QStringLiteral("@intHACCP"), -1);
      cmd->AppendParameter(QStringLiteral("@intHACCPType"), type);
      for (auto rs = cmd->Execute(); !rs->IsEOF(); rs->MoveNext()) {
        CHACCPInfo point(Int(rs, "HACCPKey"), Text(rs, "Name"), Bool(rs, "IsHeading"), type);
        point.SetHACCPtxtID(Int(rs, "HACCPtxtID"));
        QString childError;
        if (point.LoadTree(conn, type, childError) != 0) throw daxLayer::CAPIException(childError);
        list.push_back(point);
        ShowLoading(progress, point.GetName());
      }
    }
  });
}

namespace {
// The groups of one type, each with its allergen texts and the keys of the groups it is linked
// below, in the trees' order (by name without regard to case, then key).
struct GroupRow {
  int key = -1;
  bool heading = false;
  QString name;
  int type = -1;
  QString texts[3];        // English, French, Spanish
  QVector<int> children;   // positions in the rows, in the rows' order
  bool hasParent = false;  // linked below a group that exists
};

std::vector<GroupRow> ReadGroupsOfType(const daxLayer::ConnectionPtr& conn, int type) {
  // A statement for each table, naming no other, so that a table that cannot be read is named by
  // the statement that failed (the start-up's line names it).
  std::vector<GroupRow> rows;
  QHash<int, int> position;
  for (auto rs = daxLayer::ReadManyRows(conn,
                                        QStringLiteral("SELECT GroupKey, IsHeading, Name FROM UBaseFoodGroupInfo WHERE "
                                                       "GroupType = ? ORDER BY ci(Name), GroupKey"),
                                        {type});
       !rs->IsEOF(); rs->MoveNext()) {
    const int key = Int(rs, "GroupKey");
    if (position.contains(key)) continue;
    position.insert(key, static_cast<int>(rows.size()));
    GroupRow& row = rows.emplace_back();
    row.key = key;
    row.heading = Bool(rs, "IsHeading");
    row.name = Text(rs, "Name");
    row.type = type;
  }
  if (rows.empty()) return rows;
  // The English, French and Spanish texts; of two rows of one language the first read.
  for (auto rs = daxLayer::ReadManyRows(
           conn, QStringLiteral("SELECT GroupKey, LanguageEnum, Description FROM UAllergenText WHERE LanguageEnum "
                                "BETWEEN 1 AND 3"));
       !rs->IsEOF(); rs->MoveNext()) {
    const auto found = position.constFind(Int(rs, "GroupKey"));
    const int language = Int(rs, "LanguageEnum");
    if (found == position.constEnd() || language < 1 || language > 3) continue;
    QString& text = rows[static_cast<size_t>(*found)].texts[language - 1];
    if (text.isEmpty()) text = Text(rs, "Description");
  }
  // A group linked below several parents comes once per link; a link to a parent that does not
  // exist reads as no parent, as the tree procedure (spRET_Group_Tree) has it.
  QVector<std::pair<int, int>> links;  // parent key, child position
  QList<int> otherParents;             // parents not of the type, which may not exist
  for (auto rs = daxLayer::ReadManyRows(conn, QStringLiteral("SELECT ParentKey, ChildKey FROM UBaseFoodGroupTree"));
       !rs->IsEOF(); rs->MoveNext()) {
    const auto found = position.constFind(Int(rs, "ChildKey"));
    if (found == position.constEnd()) continue;
    const int parent = Int(rs, "ParentKey");
    links.append({parent, *found});
    if (!position.contains(parent)) otherParents << parent;
  }
  QSet<int> existing(position.keyBegin(), position.keyEnd());
  if (!otherParents.isEmpty()) {
    const bool sqlite = conn->GetBackend() == daxLayer::Backend::SQLite;
    for (auto rs = daxLayer::ReadManyRows(
             conn,
             sqlite ? QStringLiteral("SELECT GroupKey FROM UBaseFoodGroupInfo WHERE GroupKey IN (SELECT value FROM "
                                     "json_each(?))")
                    : QStringLiteral("SELECT GroupKey FROM UBaseFoodGroupInfo WHERE GroupKey = ANY (CAST(? AS "
                                     "integer[]))"),
             {daxLayer::BoundNumberList(conn->GetBackend(), otherParents)});
         !rs->IsEOF(); rs->MoveNext())
      existing.insert(Int(rs, "GroupKey"));
  }
  links.erase(std::remove_if(links.begin(), links.end(),
                             [&](const std::pair<int, int>& link) { return !existing.contains(link.first); }),
              links.end());
  for (const auto& link : links) rows[static_cast<size_t>(link.second)].hasParent = true;
  // Each parent's children in the rows' order, as the procedure reads one parent's level.
  std::sort(links.begin(), links.end());
  for (const auto& [parent, child] : links) {
    const auto at = position.constFind(parent);
    if (at != position.constEnd()) rows[static_cast<size_t>(*at)].children.append(child);
  }
  return rows;
}

bool NamesItsSources(const CBaseFoodGroupInfo& node) {
  return !node.IsHeading() && node.GetGroupType() == kAllergenGroupType && IsAllergenNamedBySource(node.GetKey());
}

std::unique_ptr<CBaseFoodGroupInfo> MakeGroup(const GroupRow& row) {
  auto group = std::make_unique<CBaseFoodGroupInfo>(row.key, row.name, row.heading, row.type);
  for (int language = 1; language <= 3; ++language) group->SetAllergenText(language, row.texts[language - 1]);
  return group;
}

// Adds every group that is no heading below the row, at any depth, as a food source of the allergen:
// the allergen tree holds its sources one level deep, and a folder or a group below a source (which
// a file read by an earlier release could make) would otherwise hide the sources inside it.
void AddSourcesBelow(const std::vector<GroupRow>& rows, const GroupRow& row, const CLongVector& excluded,
                     QVector<int>& above, QSet<int>& added, CBaseFoodGroupInfo& allergen) {
  above.append(row.key);
  for (const int at : row.children) {
    const GroupRow& child = rows[static_cast<size_t>(at)];
    if (excluded.Contains(child.key) || above.contains(child.key)) continue;
    if (!child.heading && !added.contains(child.key)) {
      added.insert(child.key);
      auto group = MakeGroup(child);
      group->SetParentKey(allergen.GetKey());
      allergen.AddSourceChild(std::move(group));
    }
    AddSourcesBelow(rows, child, excluded, above, added, allergen);
  }
  above.removeLast();
}

// Adds the children of the row below the node, with everything below each: a group whose key is
// excluded, or that is one of the groups above it (a link that loops back), is left out. Children
// of a group that is no heading are not kept (CTreeItemInfo::AddChild), except the groups that are
// no heading below a major allergen named by its food source: its sources.
void AddChildren(const std::vector<GroupRow>& rows, const GroupRow& row, const CLongVector& excluded,
                 QVector<int>& above, CBaseFoodGroupInfo& node) {
  if (NamesItsSources(node)) {
    QSet<int> added;
    AddSourcesBelow(rows, row, excluded, above, added, node);
    return;
  }
  above.append(row.key);
  for (const int at : row.children) {
    const GroupRow& child = rows[static_cast<size_t>(at)];
    if (excluded.Contains(child.key) || above.contains(child.key)) continue;
    auto group = MakeGroup(child);
    AddChildren(rows, child, excluded, above, *group);
    group->SetParentKey(node.GetKey());
    node.AddChild(std::move(group));
  }
  above.removeLast();
}

// Appends the top of the type's tree (the groups of the type linked below no existing group),
// and everything below each kept group, to the tree: the groups and their links are read with
// one statement and the tree is made from them.
void LoadGroupsOfType(const daxLayer::ConnectionPtr& conn, int type, const CLongVector& excluded,
                      CIProgressDisplay* progress, CBaseFoodGroupTree& tree) {
  const std::vector<GroupRow> rows = ReadGroupsOfType(conn, type);
  QVector<int> above;
  for (const GroupRow& row : rows) {
    if (row.hasParent || excluded.Contains(row.key)) continue;
    auto group = std::make_unique<CBaseFoodGroupInfo>(row.key, row.name, row.heading, type);
    AddChildren(rows, row, excluded, above, *group);
    ShowLoading(progress, group->GetName());
    tree.push_back(std::move(group));
  }
}
}  // namespace

bool LoadPrimaryBasefoodGroup(const daxLayer::ConnectionPtr& conn, const CLongVector& groupTypes,
                              const CLongVector& excludedKeys, QString& errorText, CIProgressDisplay* progress) {
  auto& store = Store();
  if (!store.baseFoodGroups.empty() && groupTypes.Equals(store.rememberedGroupTypes) &&
      excludedKeys.Equals(store.rememberedExcludedKeys))
    return true;
  // Copies first: the arguments may be the remembered lists themselves.
  const CLongVector types(groupTypes);
  const CLongVector excluded(excludedKeys);
  ClearBaseFoodGroupTree(true);
  return RunLoader(conn, errorText, {.entry = "kvb::LoadPrimaryBasefoodGroup"}, [&] {
    for (int type : types) LoadGroupsOfType(conn, type, excluded, progress, store.baseFoodGroups);
    store.rememberedGroupTypes.Assign(types);
    store.rememberedExcludedKeys.Assign(excluded);
  });
}

bool LoadPrimaryAllergenGroup(const daxLayer::ConnectionPtr& conn, const CLongVector& groupTypes, QString& errorText,
                              CIProgressDisplay* progress) {
  const CLongVector types(groupTypes);
  ClearAllergenGroupTree();
  return RunLoader(conn, errorText, {.entry = "kvb::LoadPrimaryAllergenGroup"}, [&] {
    const CLongVector none;
    for (int type : types) LoadGroupsOfType(conn, type, none, progress, Store().allergenGroups);
  });
}

}  // namespace kvb

// --- Start-up ------------------------------------------------------------------------------

namespace {

// One step of the start-up: the text it shows first (none: the text shown last stands), what a
// line names it by, the tables it reads (its main table first, those read beside it after), the
// step itself, and whether it is a clearing (CStartupReads::Chore) rather than a read. A step
// with nothing to do answers true.
struct StartupStep {
  const char* shown;
  const char* what;
  QStringList tables;
  std::function<bool(QString& error)> load;
  bool chore = false;
};

// Runs the steps in order, each judged by the start-up's reads (CStartupReads): the first read
// that fails, for any reason, stops them.
bool RunStartupSteps(const daxLayer::ConnectionPtr& conn, const ReferenceStartup& s,
                     const std::vector<StartupStep>& steps) {
  std::optional<daxLayer::CStartupReads> own;
  daxLayer::CStartupReads& reads = s.reads ? *s.reads : own.emplace(conn);
  for (const StartupStep& step : steps) {
    if (step.shown && s.showStep) s.showStep(QString::fromUtf8(step.shown));
    const QString what = QString::fromUtf8(step.what);
    QString said;
    if (step.chore ? reads.Chore(what, step.tables, step.load, said) : reads.Read(what, step.tables, step.load)) {
      if (!said.isEmpty() && s.said) s.said(said);
      continue;
    }
    if (s.stop) s.stop(reads.FailureText());
    return false;
  }
  return true;
}

const char* const kReportRows = "the user's rows of the report tables";
QStringList ReportTableNames() {
  QStringList names;
  for (const CPersist::ReportTable table : CPersist::kReportTables) names << CPersist::ReportTableName(table);
  return names;
}
}  // namespace

QString ClearReportTablesAtEnd(const daxLayer::ConnectionPtr& conn, int ownerKey) {
  daxLayer::CStartupReads clearing(conn, true);
  QString said;
  if (!clearing.Chore(
          QLatin1String(kReportRows), ReportTableNames(),
          [&](QString& e) { return ClearReportTables(conn, e, ownerKey); }, said))
    return clearing.FailureText();
  return said;
}

bool LoadFirstReferenceLists(const daxLayer::ConnectionPtr& conn, const ReferenceStartup& s) {
  CLongVector allergenTypes;
  allergenTypes.Add(5);
  const QStringList reportTables = ReportTableNames();
  return RunStartupSteps(
      conn, s,
      {{"Loading product list...", "the product list", {"ProductCode"},
        [&](QString& e) { return LoadProductList(conn, e); }},
       {"Loading supplier list...", "the supplier list", {"Supplier"},
        [&](QString& e) { return LoadSupplierList(conn, e); }},
       {"Loading yield list...", "the yield list", {"UYieldInfo"},
        [&](QString& e) { return kvb::LoadYieldInfoList(conn, e, s.progress); }},
       {"Loading gender list...", "the gender list", {"UGenderInfo"},
        [&](QString& e) { return LoadGenderInfoList(conn, e, s.progress); }},
       {"Loading activity level list...", "the activity level list", {"UActivityLevelInfo"},
        [&](QString& e) { return kvb::LoadActivityLevelInfoList(conn, e, s.progress); }},
       {"Loading nutrient categories list...", "the nutrient categories list", {"UNutrientGroupInfo"},
        [&](QString& e) { return kvb::LoadNutrientCategoryInfoList(conn, e, s.progress); }},
       {s.clearReportTables ? "Clearing temporary data from Report tables..." : nullptr,
        kReportRows, reportTables,
        [&](QString& e) { return !s.clearReportTables || ClearReportTables(conn, e, s.ownerKey); }, true},
       {nullptr, "the allergen groups", {"UBaseFoodGroupInfo", "UAllergenText", "UBaseFoodGroupTree"},
        [&](QString& e) { return kvb::LoadPrimaryAllergenGroup(conn, allergenTypes, e, s.progress); }}});
}

bool LoadSecondReferenceLists(const daxLayer::ConnectionPtr& conn, const ReferenceStartup& s) {
  return RunStartupSteps(
      conn, s,
      {{"Loading measure list...", "the application texts", {"UApplicationText"},
        [&](QString& e) { return LoadApplicationTextList(conn, e); }},
       {nullptr, "the label display rules", {"ULabelDisplayRule", "ULabelDisplayOption", "ULabelDisplayEnum"},
        [&](QString& e) { return !s.loadDisplayRules || s.loadDisplayRules(conn, e); }},
       {nullptr, "the measure list", {"UMeasureInfo"}, [&](QString& e) { return LoadMeasureInfoList(conn, e); }},
       {"Loading nutrient list...", "the nutrient list", {"UNutrientInfo"},
        [&](QString& e) { return LoadNutrientInfoList(conn, e, s.progress); }},
       {nullptr, "the claim nutrients", {"UClaimNutrientInfo"},
        [&](QString& e) { return LoadClaimNutrientsList(conn, e); }},
       {nullptr, "the nutrient content claims", {"UNutrientContentClaim"},
        [&](QString& e) { return LoadClaimsList(conn, e); }},
       {nullptr, "the field information", {"UFieldInfo"}, [&](QString& e) { return LoadFieldInfoList(conn, e); }}});
}
