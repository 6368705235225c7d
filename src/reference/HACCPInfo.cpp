/*
 * Reads, stores and removes HACCP points and the selection of points made for a food item. A point
 * is spread over three tables: HACCP holds its name under a text id, URecipeHACCPInfo the point
 * itself, URecipeHACCPTree the link to its parent. LoadTree walks that tree downwards, while
 * BuildGroups climbs it upwards with one LoadFromDB per step. A selection goes from LoadHACCPs
 * through edits to SaveHACCPs, which compares Keys with the KeysAsRead snapshot. WrapText works on
 * its arguments alone.
 */
#include "reference/HACCPInfo.h"

#include <algorithm>

#include "database/DaxLayer.h"
#include "database/PersistKeys.h"
#include "reference/RefPersist.h"
#include "reference/RemovedRows.h"

bool CHACCPInfo::GetChild(unsigned i, CHACCPInfo& out) const {
  if (i >= Children.size()) return false;
  out = Children[i];
  return true;
}

void CHACCPInfo::AddChild(const CHACCPInfo& child) {
  // LoadTree adds through here too, so the record it is called on must be a heading, as a
  // default-constructed one is, or the loaded children are dropped.
  if (IsHeadingFlag) Children.push_back(child);
}

int CHACCPInfo::LoadTree(const daxLayer::ConnectionPtr& conn, int type, QString& errorText) {
  static const refpersist::TreeProcedure kHaccpTree{"spRET_HACCP_Tree", "@intHACCP", "@intHACCPType", "HACCPKey",
                                                    "HACCPType"};
  return refpersist::LoadTreeLevel(
      conn, kHaccpTree, Key, type, errorText,
      [&](const refpersist::TreeRow& row, const daxLayer::RecordsetPtr& rs, QString& rowError) {
        int textId = -1;
        daxLayer::GetField(rs, QStringLiteral("HACCPtxtID"), textId, -1);
        CHACCPInfo child(row.key, row.name, row.heading, row.type);
        child.SetHACCPtxtID(textId);
        // The subtree is filled before AddChild, because AddChild stores a copy and anything
        // loaded into child afterwards would be lost. A non-zero result leaves this child out and
        // is handed back.
        const int result = child.LoadTree(conn, row.type, rowError);
        if (result != 0) return result;
        child.SetParentKey(Key);
        AddChild(child);
        return 0;
      });
}

int CHACCPInfo::LoadFromDB(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  errorText.clear();
  const daxLayer::PersistBoundary boundary{
      .tag = " CHACCPInfo::LoadFromDB ", .catchAll = "Unknown error", .adoErrors = false, .savepoint = false};
  return daxLayer::RunPersist(conn, errorText, boundary, [&] {
    refpersist::RegisterReferenceProcedures();
    auto cmd = daxLayer::GetSPCommand(conn, QStringLiteral("spRET_HACCP"));
    cmd->AppendParameter(QStringLiteral("@intHACCP"), Key);
    auto rs = cmd->Execute();
    // The row is read into locals first and the members are set together at the end. HACCPtxtID
    // and Children are not among them and keep what they held.
    int key = -1, parent = -1, type = -1;
    bool heading = false;
    QString name;
    daxLayer::GetField(rs, QStringLiteral("HACCPKey"), key, -1);
    daxLayer::GetField(rs, QStringLiteral("IsHeading"), heading, false);
    daxLayer::GetField(rs, QStringLiteral("Name"), name, QString());
    daxLayer::GetField(rs, QStringLiteral("ParentKey"), parent, -1);
    daxLayer::GetField(rs, QStringLiteral("HACCPType"), type, -1);
    Key = key;
    IsHeadingFlag = heading;
    // Doubled quotes become single ones: "Chef''s" is shown as "Chef's".
    name.replace(QStringLiteral("''"), QStringLiteral("'"));
    Name = name;
    ParentKey = parent;
    HACCPType = type;
  });
}

int CHACCPInfo::SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  errorText.clear();
  const QString tag = QStringLiteral("CHACCPInfo::SaveToDB ");
  try {
    daxLayer::CSavepoint savepoint(conn);
    // The name row. Names are unique without regard to case.
    auto names = daxLayer::GetRecordsetPtr(conn, QStringLiteral("SELECT * FROM HACCP WHERE ci(Name) = ci(?)"),
                                           daxLayer::adLockOptimistic, {Name});
    // The name row comes first because the point row stores its id. A name not yet in the table
    // draws a new text id even for an existing point, which is then pointed at the new row further
    // down.
    const bool newName = names->IsEOF();
    if (newName) {
      HACCPtxtID = CPersist::NewRandomKey(conn, QStringLiteral("HACCP"), QStringLiteral("HACCPtxtID"));
    } else {
      // A name that belongs to another point (or to none, for a new point) is refused: taking
      // it over would rename that point's row and leave this point with its old name.
      int foundId = -1;
      daxLayer::GetField(names, QStringLiteral("HACCPtxtID"), foundId, -1);
      // A point with text id 7 may save a name whose row also has id 7, so a change of case alone
      // goes through; a row with id 9 is refused. A new point, still at -1, is refused for any
      // name found.
      if (HACCPtxtID <= 0 || foundId != HACCPtxtID) {
        errorText = QStringLiteral("Duplicate HACCP name (key is less than 0)");
        return 1;
      }
    }
    if (newName) {
      names->AddNew();
      daxLayer::SetField(names, QStringLiteral("HACCPtxtID"), HACCPtxtID);
    }
    daxLayer::SetField(names, QStringLiteral("Name"), Name);
    names->Update();

    // The point row.
    auto point = daxLayer::GetRecordsetPtr(conn, QStringLiteral("SELECT * FROM URecipeHACCPInfo WHERE HACCPKey = ?"),
                                           daxLayer::adLockOptimistic, {Key});
    const bool isNew = point->IsEOF();
    // A key without a stored row counts as new whatever its value, so a positive key that is not
    // found is replaced by a drawn one.
    if (isNew) Key = CPersist::NewRandomKey(conn, QStringLiteral("URecipeHACCPInfo"), QStringLiteral("HACCPKey"));
    if (Key <= 0) {
      errorText += QStringLiteral("TARQ Error: HACCP key is less than 0");
      return 1;
    }
    if (isNew) {
      point->AddNew();
      daxLayer::SetField(point, QStringLiteral("HACCPKey"), Key);
      // Heading flag and type are written on insert only; saving an existing point leaves both
      // columns as they are.
      daxLayer::SetField(point, QStringLiteral("IsHeading"), IsHeadingFlag);
      daxLayer::SetField(point, QStringLiteral("HACCPType"), HACCPType);
    }
    daxLayer::SetField(point, QStringLiteral("HACCPtxtID"), HACCPtxtID);
    point->Update();

    // The link is made once, with the new point. Changing ParentKey and saving again does not move
    // an existing point, and a point without a parent gets no link row.
    if (isNew && ParentKey > 0)
      daxLayer::ExecuteSQLnoResults(
          conn, QStringLiteral("INSERT INTO URecipeHACCPTree (ParentKey, ChildKey) VALUES (?, ?)"), {ParentKey, Key});
    savepoint.Release();
    return 0;
  } catch (const daxLayer::CAPIException& e) {
    errorText += e.GetMessageString();
    // A row refused by the database returns 2 with the message alone; other failures get the
    // method's tag appended and return 1.
    if (refpersist::LastRefusal(conn) != refpersist::Refusal::None) return 2;
    errorText += tag;
  } catch (...) {
    errorText += QStringLiteral("Unknown error in CHACCPInfo::SaveToDB") + tag;
  }
  return 1;
}

int CHACCPInfo::RemoveFromDB(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  errorText.clear();
  return daxLayer::RunPersist(conn, errorText, {.tag = "CHACCPInfo::RemoveFromDB ", .adoErrors = false}, [&] {
    // Rows that name the point go before the point's own row, and the name row goes last because
    // the point row refers to it. HACCPtxtID is taken from this object, not read here, so it must
    // be set beforehand.
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM BaseFoodHACCP WHERE HACCPKey = ?"), {Key});
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM URecipeHACCPTree WHERE ChildKey = ?"), {Key});
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM URecipeHACCPInfo WHERE HACCPKey = ?"), {Key});
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM HACCP WHERE HACCPtxtID = ?"), {HACCPtxtID});
  });
}

// --- The chosen points of an item ---------------------------------------------------------

bool CSelectedHACCPsList::Copy(const CSelectedHACCPsList& other) {
  Keys.Assign(other.Keys);
  // The snapshot is copied as well, so that a save of the copy still tells old choices from new
  // ones.
  KeysAsRead.Assign(other.KeysAsRead);
  Groups = other.Groups;
  HeadingLevel = other.HeadingLevel;
  return true;
}

void CSelectedHACCPsList::SetKeys(const CLongVector& keys) {
  // KeysAsRead stays untouched, which is how SaveHACCPs recognises the keys that are new here.
  Keys.Assign(keys);
  GroupsStale = true;
}

int CSelectedHACCPsList::LoadHACCPs(const daxLayer::ConnectionPtr& conn, int itemKey, QString& errorText) {
  Keys.Clear();
  const daxLayer::PersistBoundary boundary{.tag = " CBaseFood::LoadHACCPs ",
                                           .catchAll = "Unknown error in LoadHACCPs",
                                           .adoErrors = false,
                                           .savepoint = false};
  return daxLayer::RunPersist(conn, errorText, boundary, [&] {
    auto rs = daxLayer::SelectFromTable(conn, itemKey, QStringLiteral("BaseFoodHACCP"), QStringLiteral("PrimaryKey"),
                                        daxLayer::adLockOptimistic);
    const int count = rs->RecordCount();
    for (int i = 0; i < count; ++i) {
      int key = -1;
      daxLayer::GetField(rs, QStringLiteral("HACCPKey"), key, -1);
      AddKey(key);
      rs->MoveNext();
    }
    // Taken only after every row was read; a failed load leaves the earlier snapshot in place
    // although Keys was already cleared.
    KeysAsRead.Assign(Keys);
  });
}

int CSelectedHACCPsList::SaveHACCPs(const daxLayer::ConnectionPtr& conn, int itemKey, QString& errorText) {
  const daxLayer::PersistBoundary boundary{
      .tag = " CBaseFood::SaveHACCPs ", .catchAll = "Unknown error in SaveHACCPs", .adoErrors = false};
  return daxLayer::RunPersist(conn, errorText, boundary, [&]() -> int {
    // A point chosen since the selection was read must still exist: its removal could not see
    // the choice, and a row naming no point would be stored.
    QList<int> chosen;
    // With 5 and 8 read and 5, 9, 9 now listed, only 9 is looked up, and once.
    for (int key : Keys)
      if (!KeysAsRead.Contains(key) && !chosen.contains(key)) chosen << key;
    const QSet<int> existing = removedrows::Existing(conn, "URecipeHACCPInfo", "HACCPKey", chosen);
    QStringList removed;
    for (int key : chosen)
      if (!existing.contains(key)) removed << removedrows::HACCPText(key);
    // This test stands before the delete, so a refusal leaves the stored selection as it was.
    if (!removed.isEmpty()) {
      errorText = removedrows::RemovedRowsLine(removed);
      return removedrows::kNamesRemovedRow;
    }
    daxLayer::DeleteFromTable(conn, itemKey, QStringLiteral("BaseFoodHACCP"), QStringLiteral("PrimaryKey"));
    auto rs = daxLayer::SelectFromTable(conn, itemKey, QStringLiteral("BaseFoodHACCP"), QStringLiteral("PrimaryKey"),
                                        daxLayer::adLockOptimistic);
    // A point chosen twice is one row (the table keeps one row per item and point).
    CLongVector written;
    for (int key : Keys) {
      if (!written.AddUnique(key)) continue;
      rs->AddNew();
      daxLayer::SetField(rs, QStringLiteral("PrimaryKey"), itemKey);
      daxLayer::SetField(rs, QStringLiteral("HACCPKey"), key);
      rs->Update();
    }
    return 0;
  });
}

bool CSelectedHACCPsList::BuildGroups(const daxLayer::ConnectionPtr& conn) {
  Groups.clear();
  for (int key : Keys) {
    QString heading, item;
    // With level 2, a point P below B below A gives item "P" and heading "A : B : ". The point's
    // own pass does not lower the level, so level 0 reads just the point and leaves the heading
    // empty. The level also bounds the climb should parent links form a circle.
    int level = HeadingLevel;
    int current = key;
    bool first = true;
    bool readable = true;
    do {
      CHACCPInfo work;
      work.SetKey(current);
      QString ignored;
      if (work.LoadFromDB(conn, ignored) != 0) {
        // An unreadable point contributes nothing; an unreadable ancestor ends the climb.
        if (first) readable = false;
        break;
      }
      if (first)
        item = work.GetName();
      else
        heading = work.GetName() + QStringLiteral(" : ") + heading;
      current = work.GetParentKey();
      if (!first) --level;
      first = false;
    } while (current > 0 && level > 0);
    if (!readable) continue;

    // Groups are matched by heading text, not by key, so ancestors with equal names share one
    // group. Groups keep the order in which their headings first appear.
    auto group =
        std::find_if(Groups.begin(), Groups.end(), [&](const CHACCPGroup& g) { return g.GetHeading() == heading; });
    if (group == Groups.end()) {
      Groups.emplace_back(heading);
      // Appending may move the vector's storage, so the iterator is taken anew.
      group = Groups.end() - 1;
    }
    group->AddItem(item);
  }
  GroupsStale = false;
  return true;
}

void CSelectedHACCPsList::WrapText(const QString& text, bool heading, int width, int& height, QStringList& lines,
                                   const MeasureText& measure) {
  if (text.isEmpty()) return;
  const QString continuation = QStringLiteral("      ");
  QString line = heading ? text : QStringLiteral("    - ") + text;
  // A cut leaves at least one character after the leading "    - " or the continuation's
  // six blanks, so that every line carries text and the rest becomes shorter.
  int prefix = heading ? 0 : 6;
  for (;;) {
    int n = static_cast<int>(line.size());
    bool atBlank = false;
    QSize size = measure(line, n);
    // A line must be strictly narrower than the width. With one unit per character and width 12, "
    // - wash hands" measures 16, is cut at the blank at 10, and leaves "      hands" (11) for the
    // next line.
    while (size.width() >= width) {
      const int blank = static_cast<int>(line.left(n).lastIndexOf(QLatin1Char(' ')));
      // A blank at or before the prefix belongs to the indent or would give a line without text,
      // so it is no place to cut.
      if (blank > prefix) {
        n = blank;
        atBlank = true;
        size = measure(line, n);
        continue;
      }
      // No blank to cut at: break the word after the last character that fits.
      int fit = prefix + 1;
      for (int m = n - 1; m > prefix + 1; --m) {
        if (measure(line, m).width() < width) {
          fit = m;
          break;
        }
      }
      n = fit;
      atBlank = false;
      size = measure(line, n);
      break;
    }
    lines << line.left(n);
    height += size.height();
    if (n >= line.size()) return;
    // The blank at a cut is dropped, whereas a cut inside a word loses no character.
    const QString rest = line.mid(atBlank ? n + 1 : n);
    if (rest.isEmpty()) return;
    line = continuation + rest;
    prefix = 6;
  }
}
