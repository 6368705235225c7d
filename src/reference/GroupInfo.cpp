/*
 * Holds the nodes of group trees in memory and moves single groups between a node and the
 * database. Loading, saving and removing handle one node and do not walk its children, so a whole
 * tree has to be processed node by node. The tree's shape is stored apart from the groups, as
 * pairs of parent and child key, and the allergen texts have one row per language. A parent must
 * be saved before its children, because its final key is known only then.
 */
#include "reference/GroupInfo.h"

#include "database/DaxLayer.h"
#include "database/PersistKeys.h"
#include "database/PersistSecurity.h"
#include "reference/RefPersist.h"

// A negative int passed as the index converts to a very large unsigned value and so gives null as
// well.
CTreeItemInfo* CTreeItemInfo::GetChild(unsigned i) const { return i < Children.size() ? Children[i].get() : nullptr; }

bool CTreeItemInfo::AddChild(std::unique_ptr<CTreeItemInfo> node) {
  if (!node || !IsHeadingFlag) return false;
  // Only ownership moves here; the node's parent key stays as it was. SaveToDB writes the link
  // from that key, so it has to be set separately.
  Children.push_back(std::move(node));
  return true;
}

bool CTreeItemInfo::AddSourceChild(std::unique_ptr<CTreeItemInfo> node) {
  if (!node || IsHeadingFlag || node->IsHeading()) return false;
  Children.push_back(std::move(node));
  return true;
}

QString CBaseFoodGroupInfo::GetAllergenText(int language) const {
  auto it = AllergenTexts.find(language);
  return it == AllergenTexts.end() ? QString() : it->second;
}

void GetAllergenText(const daxLayer::ConnectionPtr& conn, QString& text, int groupKey, int language) {
  auto rs =
      daxLayer::SelectFromTable(conn, groupKey, language, QStringLiteral("UAllergenText"), QStringLiteral("GroupKey"),
                                QStringLiteral("LanguageEnum"), daxLayer::adLockOptimistic);
  if (rs->RecordCount() < 1) {
    text.clear();
    return;
  }
  daxLayer::GetField(rs, QStringLiteral("Description"), text, QString());
}

int CBaseFoodGroupInfo::GetParentKeyFromDB(const daxLayer::ConnectionPtr& conn, int key) {
  auto rs = daxLayer::SelectFromTable(conn, key, QStringLiteral("UBaseFoodGroupTree"), QStringLiteral("ChildKey"),
                                      daxLayer::adLockOptimistic);
  // A group at the top of its tree has no link row: it has no parent.
  if (rs->IsEOF()) return -1;
  int parent = -1;
  daxLayer::GetField(rs, QStringLiteral("ParentKey"), parent, -1);
  return parent;
}

// Allergen texts are not read here: those already in the node stay, and a fresh node has none.
int CBaseFoodGroupInfo::LoadFromDB(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  errorText += QStringLiteral("CBaseFoodGroupInfo::LoadFromDB ");
  const daxLayer::PersistBoundary boundary{
      .catchAll = "Unknown error in CFoodlist::LoadFromDB", .adoErrors = false, .savepoint = false};
  return daxLayer::RunPersist(conn, errorText, boundary, [&] {
    refpersist::RegisterReferenceProcedures();
    auto cmd = daxLayer::GetSPCommand(conn, QStringLiteral("spRET_Group"));
    cmd->AppendParameter(QStringLiteral("@intGROUP"), GetKey());
    auto rs = cmd->Execute();
    // Everything is read into locals, the parent key included, before the node is changed, so an
    // exception on the way leaves the node as it was.
    int key = -1, type = -1;
    bool heading = false;
    QString name;
    daxLayer::GetField(rs, QStringLiteral("GroupKey"), key, -1);
    daxLayer::GetField(rs, QStringLiteral("IsHeading"), heading, false);
    daxLayer::GetField(rs, QStringLiteral("Name"), name, QString());
    daxLayer::GetField(rs, QStringLiteral("GroupType"), type, -1);
    const int parent = GetParentKeyFromDB(conn, key);
    SetParentKey(parent);
    SetKey(key);
    SetIsHeading(heading);
    SetName(name);
    SetGroupType(type);
  });
}

void CBaseFoodGroupInfo::SaveAllergenTexts(const daxLayer::ConnectionPtr& conn, int key) {
  // With no text set the stored rows stay untouched, so a group that was loaded and renamed keeps
  // its texts.
  if (AllergenTexts.empty()) return;
  const QString table = QStringLiteral("UAllergenText");
  const QString keyColumn = QStringLiteral("GroupKey");
  const QString languageColumn = QStringLiteral("LanguageEnum");
  auto addRow = [&](const daxLayer::RecordsetPtr& rs, int language, const QString& text) {
    rs->AddNew();
    daxLayer::SetField(rs, keyColumn, key);
    daxLayer::SetField(rs, QStringLiteral("Description"), text);
    daxLayer::SetField(rs, languageColumn, language);
    rs->Update();
  };
  auto first = daxLayer::SelectFromTable(conn, key, 1, table, keyColumn, languageColumn, daxLayer::adLockOptimistic);
  if (first->IsEOF()) {
    for (int language = 1; language <= 3; ++language) {
      const QString text = GetAllergenText(language);
      if (!text.isEmpty()) addRow(first, language, text);
    }
    return;
  }
  for (int language = 1; language <= 3; ++language) {
    const QString text = GetAllergenText(language);
    auto rs =
        daxLayer::SelectFromTable(conn, key, language, table, keyColumn, languageColumn, daxLayer::adLockOptimistic);
    if (rs->RecordCount() == 1) {
      // An empty text overwrites an existing row, which is how a text is cleared. Once any text is
      // set, a language missing from the map is blanked too: with only 2 set, existing rows of 1
      // and 3 lose their descriptions.
      daxLayer::SetField(rs, QStringLiteral("Description"), text);
      rs->Update();
    } else if (!text.isEmpty()) {
      addRow(rs, language, text);
    }
  }
}

bool CBaseFoodGroupInfo::GroupExists(const daxLayer::ConnectionPtr& conn, const QString& name, int type) {
  refpersist::RegisterReferenceProcedures();
  auto cmd = daxLayer::GetSPCommand(conn, QStringLiteral("sp_GroupExists"));
  // Only the first 150 characters take part, so longer names that differ later count as the same.
  cmd->AppendParameter(QStringLiteral("@strName"), name.left(150));
  cmd->AppendParameter(QStringLiteral("@intGroupType"), static_cast<short>(type));
  cmd->AppendParameter(QStringLiteral("@boolExists"), false, daxLayer::adParamOutput);
  cmd->Execute();
  return cmd->ParameterValue(QStringLiteral("@boolExists")).toBool();
}

int CBaseFoodGroupInfo::SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  errorText.clear();
  const QString table = QStringLiteral("UBaseFoodGroupInfo");
  const QString keyColumn = QStringLiteral("GroupKey");
  try {
    // The group row, the allergen texts and the parent link share one savepoint, released only
    // after all of them are written.
    daxLayer::CSavepoint savepoint(conn);
    auto rs = daxLayer::SelectFromTable(conn, GetKey(), table, keyColumn, daxLayer::adLockOptimistic);
    const bool isNew = rs->IsEOF();
    // Any key without a row is replaced, even a positive one, so a caller cannot choose the key of
    // a new group. The new key stays in the node when a later step fails.
    if (isNew) SetKey(CPersist::NewRandomKey(conn, table, keyColumn));
    if (GetKey() <= 0) {
      errorText += QStringLiteral("TARQ Error: Group key is less than 0");
      return 1;
    }
    if (isNew) {
      rs->AddNew();
      daxLayer::SetField(rs, keyColumn, GetKey());
      daxLayer::SetField(rs, QStringLiteral("IsHeading"), IsHeading());
      daxLayer::SetField(rs, QStringLiteral("GroupType"), GroupType);
    }
    daxLayer::SetField(rs, QStringLiteral("Name"), GetName());
    rs->Update();
    SaveAllergenTexts(conn, GetKey());
    // A parent key of 0 or below means the top of the tree: no link is written, and
    // GetParentKeyFromDB later answers -1 for it. For an existing group a changed parent key is
    // not stored.
    if (isNew && GetParentKey() > 0)
      daxLayer::ExecuteSQLnoResults(
          conn, QStringLiteral("INSERT INTO UBaseFoodGroupTree (ParentKey, ChildKey) VALUES (?, ?)"),
          {GetParentKey(), GetKey()});
    savepoint.Release();
    return 0;
  } catch (const daxLayer::CAPIException& e) {
    errorText += e.GetMessageString();
    // A refusal recorded for the connection turns the failure into 2; any other exception falls
    // through to the 1 at the end. The savepoint object is already destroyed when this handler
    // runs.
    if (refpersist::LastRefusal(conn) != refpersist::Refusal::None) {
      errorText += QStringLiteral(" Saving group \"%1\" failed. Group already exists.").arg(GetName());
      return 2;
    }
  } catch (...) {
    errorText += QStringLiteral("Unknown error in CBaseFoodGroupInfo::SaveToDB");
  }
  return 1;
}

int CBaseFoodGroupInfo::RemoveFromDB(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  errorText += QStringLiteral("CBaseFoodGroupInfo::RemoveFromDB ");
  const int key = GetKey();
  return daxLayer::RunPersist(conn, errorText, {.adoErrors = false}, [&] {
    auto run = [&](const char* sql) { daxLayer::ExecuteSQLnoResults(conn, QLatin1String(sql), {key}); };
    // Rows that carry the key as a member, child or text go first and the group's own row last.
    // Links that name the group as parent remain, so children of a removed heading still point at
    // its key.
    run("DELETE FROM BaseFoodGroup WHERE GroupKey = ?");
    // The type comes from this node, not from the database: a node given only its key has type 0
    // and would leave the security rows in place.
    if (GroupType == 4) CPersist::DeleteSecurityRowsOfGroup(conn, key);
    run("DELETE FROM UBaseFoodGroupTree WHERE ChildKey = ?");
    run("DELETE FROM UAllergenText WHERE GroupKey = ?");
    run("DELETE FROM UBaseFoodGroupInfo WHERE GroupKey = ?");
  });
}
