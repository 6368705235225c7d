/*
 * Stores the description texts of supplement lines and links lines to them through a bridge table,
 * then groups loaded texts by line identity and language in memory. Rows enter through
 * LoadFromRecord and leave through SaveDescriptionToDB, which map the two key columns to an
 * identifier in mirrored ways and must change together. Most database work runs inside RunPersist,
 * whose result code and appended error text are what callers see. The list, node and tree classes
 * hold copies and never write to the database, so an edited text lasts only if its description is
 * saved as well.
 */
#include "labeloptions/SupplementDescription.h"

#include <algorithm>

#include "database/PersistKeys.h"

namespace {

// These constants serve the new-key insert, and the second also names the key column in
// LoadFromRecord. The SQL texts spell the same names out, so a rename has to reach both places.
const QString kDescriptionTable = QStringLiteral("SupplementLabelDescription");
const QString kDescriptionKey = QStringLiteral("SupplementLabelDescriptionKey");

// The stored descriptions of a line identity in one language: nutrient lines by NutrientKey,
// blends by their food key and blend items by their food key, both in BlendKey. Null for an
// identity of no line kind.
daxLayer::RecordsetPtr SelectByIdentity(const daxLayer::ConnectionPtr& conn, const CSupplementIdentifier& id,
                                        int language) {
  if (id.IsSupplementNutrientLine())
    return daxLayer::ExecuteSQLwithResults(
        conn, QStringLiteral("SELECT * FROM SupplementLabelDescription WHERE NutrientKey=? AND LanguageEnum=?"),
        {id.GetSupplementIdentifierKey(), language});
  if (id.IsSupplementBlendLine()) {
    // A blend carries its food key as its main key, a blend item carries it as its blend key. A
    // blend with main key 40 and an item with blend key 40 therefore both query BlendKey=40, and
    // rows come back whatever type flag they carry.
    const int blendKey = id.GetSupplementIdentifierType() == SupplementBlend ? id.GetSupplementIdentifierKey()
                                                                             : id.GetSupplementIdentifierBlendKey();
    return daxLayer::ExecuteSQLwithResults(
        conn, QStringLiteral("SELECT * FROM SupplementLabelDescription WHERE BlendKey=? AND LanguageEnum=?"),
        {blendKey, language});
  }
  // Callers have to deal with the null: FindDescriptionCreateIfNotFound tests the pointer, while
  // the language node's LoadFromDB turns such identities away before it calls.
  return nullptr;
}

}  // namespace

// ---- CSupplementDescription --------------------------------------------------------------------

void CSupplementDescription::LoadFromRecord(const daxLayer::RecordsetPtr& rs) {
  int key = -1, language = -1, nutrientKey = -1, blendKey = -1;
  short type = -1;
  QString text;
  daxLayer::GetField(rs, kDescriptionKey, key, -1);
  daxLayer::GetField(rs, QStringLiteral("Description"), text, QString());
  daxLayer::GetField(rs, QStringLiteral("LanguageEnum"), language, -1);
  daxLayer::GetField(rs, QStringLiteral("SupplementTypeFlag"), type, short(-1));
  daxLayer::GetField(rs, QStringLiteral("NutrientKey"), nutrientKey, -1);
  daxLayer::GetField(rs, QStringLiteral("BlendKey"), blendKey, -1);
  SetDescriptionKey(key);
  SetText(text);
  SetLanguage(language);
  m_identifier.SetSupplementIdentifierType(type);
  // Only one of the two key columns matters for a type. For a blend item the row holds just the
  // food key, so the identifier's main key is not set from the row; every type other than the two
  // blend kinds reads NutrientKey.
  if (type == SupplementBlend)
    m_identifier.SetSupplementIdentifierKey(blendKey);
  else if (type == SupplementBlendItem)
    m_identifier.SetSupplementIdentifierBlendKey(blendKey);
  else
    m_identifier.SetSupplementIdentifierKey(nutrientKey);
}

bool CSupplementDescription::LoadFromDB(const daxLayer::ConnectionPtr& conn, int descriptionKey) {
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn, QStringLiteral("SELECT * FROM SupplementLabelDescription WHERE SupplementLabelDescriptionKey=?"),
      {descriptionKey});
  // With no row, or more than one, the object keeps its previous contents. There is no RunPersist
  // here, so a failing query reaches the caller as an exception and not as false.
  if (rs->RecordCount() != 1) return false;
  LoadFromRecord(rs);
  return true;
}

int CSupplementDescription::SaveDescriptionToDB(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  static const daxLayer::PersistBoundary kBoundary{.tag = " CSupplementDescription::SaveDescriptionToDB;",
                                                   .catchAll = "Unknown error. ",
                                                   .adoErrors = true,
                                                   .adoBeforeTag = true};
  return daxLayer::RunPersist(conn, errorText, kBoundary, [&] {
    // The column that does not apply to the line kind is written as -1. A nutrient line with key
    // 12 stores NutrientKey 12 and BlendKey -1; a blend item with blend key 40 stores -1 and 40.
    int nutrientKey = -1, blendKey = -1;
    if (m_identifier.IsSupplementNutrientLine())
      nutrientKey = m_identifier.GetSupplementIdentifierKey();
    else if (GetIdentifierType() == SupplementBlend)
      blendKey = m_identifier.GetSupplementIdentifierKey();
    else if (GetIdentifierType() == SupplementBlendItem)
      blendKey = m_identifier.GetSupplementIdentifierBlendKey();
    // The placeholders are positional, so this order must match the column order of both the
    // INSERT and the UPDATE below. Each statement appends the description key as the sixth value.
    const QVariantList values{GetText(), GetLanguage(), GetIdentifierType(), nutrientKey, blendKey};
    // The key is a parameter because it comes from two sources: InsertWithNewKey supplies a fresh
    // one, and the last branch passes the key the description already has.
    auto insert = [&](int key) {
      daxLayer::ExecuteSQLnoResults(conn,
                                    QStringLiteral("INSERT INTO SupplementLabelDescription (Description, LanguageEnum, "
                                                   "SupplementTypeFlag, NutrientKey, BlendKey, "
                                                   "SupplementLabelDescriptionKey) VALUES (?, ?, ?, ?, ?, ?)"),
                                    values + QVariantList{key});
    };
    // A row counts as present only when both key and language match; this decides between updating
    // and inserting.
    auto found = daxLayer::ExecuteSQLwithResults(
        conn,
        QStringLiteral("SELECT SupplementLabelDescriptionKey FROM SupplementLabelDescription WHERE "
                       "SupplementLabelDescriptionKey=? AND LanguageEnum=?"),
        {GetDescriptionKey(), GetLanguage()});
    if (found->RecordCount() > 0) {
      daxLayer::ExecuteSQLnoResults(
          conn,
          QStringLiteral("UPDATE SupplementLabelDescription SET Description=?, LanguageEnum=?, "
                         "SupplementTypeFlag=?, NutrientKey=?, BlendKey=? WHERE "
                         "SupplementLabelDescriptionKey=?"),
          values + QVariantList{GetDescriptionKey()});
    } else if (GetDescriptionKey() == -1) {
      // The key is assigned only after the insert has returned. If the insert raises, the
      // description keeps -1, which is how callers can tell that it was not stored.
      SetDescriptionKey(CPersist::InsertWithNewKey(conn, kDescriptionTable, kDescriptionKey, insert));
    } else {
      // A description that brings its own key is inserted under that key, so references that
      // already use the key stay correct.
      insert(GetDescriptionKey());
    }
  });
}

int CSupplementDescription::FindDescriptionCreateIfNotFound(const daxLayer::ConnectionPtr& conn, const QString& text,
                                                            const CSupplementIdentifier& identifier,
                                                            QString& errorText) {
  static const daxLayer::PersistBoundary kBoundary{.tag = "CSupplementDescription::FindDescriptionCreateIfNotFound;",
                                                   .catchAll = "Unknown error. ",
                                                   .adoErrors = true,
                                                   .adoBeforeTag = true};
  return daxLayer::RunPersist(conn, errorText, kBoundary, [&]() -> int {
    // Only language 1, English, is searched. An identity of no line kind gives a null recordset,
    // which skips the search.
    if (auto rs = SelectByIdentity(conn, identifier, 1)) {
      for (; !rs->IsEOF(); rs->MoveNext()) {
        CSupplementDescription stored;
        stored.LoadFromRecord(rs);
        // The comparison is exact, so "Fish oil" does not match a stored "fish oil";
        // TextEqualsNoCase is deliberately not the test for reuse here.
        if (stored.GetText() != text) continue;
        SetLanguage(1);
        // The caller's identifier is taken instead of the one read from the row, because a blend
        // item's row does not hold the main key and copying the stored object would lose it.
        m_identifier = identifier;
        SetText(text);
        SetDescriptionKey(stored.GetDescriptionKey());
        return 0;
      }
    }
    if (GetDescriptionKey() != -1) return 0;
    // Only an object whose key is -1 gets this far, which is what makes the save pick a new key.
    // The members must be set first, since SaveDescriptionToDB writes from them.
    SetLanguage(1);
    m_identifier = identifier;
    SetText(text);
    return SaveDescriptionToDB(conn, errorText);
  });
}

bool CSupplementDescription::TextEqualsNoCase(const CSupplementDescription& other) const {
  // Case is ignored but the comparison does not follow the locale: "ZINC" equals "Zinc", and in
  // TextLessNoCase neither of the two comes before the other.
  return GetText().compare(other.GetText(), Qt::CaseInsensitive) == 0;
}

bool CSupplementDescription::TextLessNoCase(const CSupplementDescription& other) const {
  return GetText().compare(other.GetText(), Qt::CaseInsensitive) < 0;
}

CSupplementDescription CreateSupplementDescription(const daxLayer::ConnectionPtr& conn, int type, int key, int blendKey,
                                                   int language, const QString& text, QString& errorText) {
  CSupplementDescription description;
  description.SetText(text);
  description.SetLanguage(language);
  description.SetIdentifier(type, key, blendKey);
  QString why;
  // A nonzero result means failure. The reason is collected in its own string so that the prefix
  // can go in front of it, and errorText stays untouched on success. The description is returned
  // either way, so callers look at its key or the error text.
  if (description.SaveDescriptionToDB(conn, why))
    errorText += QStringLiteral("Failed to save new description to DB: ") + why;
  return description;
}

int DeleteSupplementDescription(const daxLayer::ConnectionPtr& conn, int descriptionKey, QString& errorText) {
  static const daxLayer::PersistBoundary kBoundary{
      .tag = " DeleteSupplementDescription;", .adoErrors = true, .adoBeforeTag = true};
  return daxLayer::RunPersist(conn, errorText, kBoundary, [&] {
    // A key without a row deletes nothing and still gives 0. Bridge rows that point at the
    // description are not removed here; LoadItemDescriptionsFromDB copes with those that remain.
    daxLayer::ExecuteSQLnoResults(
        conn, QStringLiteral("DELETE FROM SupplementLabelDescription WHERE SupplementLabelDescriptionKey=?"),
        {descriptionKey});
  });
}

// ---- The bridge of a stored line ----------------------------------------------------------------

int CSupplementElement::LoadItemDescriptionsFromDB(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  static const daxLayer::PersistBoundary kBoundary{
      .tag = "CSupplementElement::LoadItemDescriptionsFromDB", .catchAll = "Unknown error. ", .adoErrors = false};
  return daxLayer::RunPersist(conn, errorText, kBoundary, [&] {
    // A bridge row whose description was deleted adds nothing, and the error text says so: the
    // line then shows without its description, and the load itself succeeds.
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn,
        QStringLiteral("SELECT b.SupplementLabelDescriptionKey AS BridgedKey, d.* FROM "
                       "SupplementLabelItemDescriptionBridge b LEFT JOIN SupplementLabelDescription d ON "
                       "d.SupplementLabelDescriptionKey = b.SupplementLabelDescriptionKey WHERE "
                       "b.SupplementLabelItemKey=? ORDER BY d.LanguageEnum, b.SupplementLabelDescriptionKey"),
        {GetKey()});
    for (; !rs->IsEOF(); rs->MoveNext()) {
      // The LEFT JOIN keeps a bridge row without a description and leaves all columns of d null.
      // The deleted key can then be read only from BridgedKey: a bridge row for 77 has a null
      // description key but still reports 77 in the message.
      if (rs->Value(QStringLiteral("SupplementLabelDescriptionKey")).isNull()) {
        errorText += QStringLiteral(
                         "The description %1 of supplement line %2 no longer exists; the line is loaded without "
                         "it. ")
                         .arg(daxLayer::FieldOr(rs, "BridgedKey", -1))
                         .arg(GetKey());
        // Skipping the row keeps an entry with no language, key or text out of the line.
        continue;
      }
      CSupplementDescription stored;
      stored.LoadFromRecord(rs);
      // Only language, key and text pass to the line; the identifier read from the row is dropped.
      // Descriptions the line already holds are not cleared before the load.
      SetLanguageDescription(
          CSupplementLanguageDescription(stored.GetLanguage(), stored.GetDescriptionKey(), stored.GetText()));
    }
  });
}

int CSupplementElement::SaveItemDescriptionsToDB(const daxLayer::ConnectionPtr& conn, QString& errorText) const {
  static const daxLayer::PersistBoundary kBoundary{.tag = "CSupplementElement::SaveItemDescriptionsToDB ",
                                                   .catchAll = "Unknown error. ",
                                                   .adoErrors = true,
                                                   .adoBeforeTag = true};
  return daxLayer::RunPersist(conn, errorText, kBoundary, [&] {
    // The links are replaced as a whole: without this delete, links to dropped descriptions would
    // survive and unchanged ones would be inserted again. The line must already have its stored
    // key, since both statements use it.
    daxLayer::ExecuteSQLnoResults(
        conn, QStringLiteral("DELETE FROM SupplementLabelItemDescriptionBridge WHERE SupplementLabelItemKey=?"),
        {GetKey()});
    for (int language : {1, 2, 3}) {
      CSupplementLanguageDescription description;
      // A language without a description gets no bridge row, so a line with languages 1 and 3
      // writes two rows. Only keys are written here; the descriptions themselves must have been
      // saved before, or the bridge would hold a key that leads to no text.
      if (!GetLanguageDescription(language, description)) continue;
      daxLayer::ExecuteSQLnoResults(
          conn,
          QStringLiteral("INSERT INTO SupplementLabelItemDescriptionBridge "
                         "(SupplementLabelItemKey, SupplementLabelDescriptionKey) VALUES (?, ?)"),
          {GetKey(), description.GetDescriptionKey()});
    }
  });
}

// ---- Lists, nodes and the tree -----------------------------------------------------------------

CSupplementDescription CSupplementDescriptionList::GetAt(int index) const {
  // The negative test must come before the cast, which would turn -1 into a huge index.
  if (index < 0 || index >= GetCount()) return {};
  return m_items[static_cast<size_t>(index)];
}

void CSupplementDescriptionList::RemoveAt(int index) {
  // An index outside the list is ignored. Later items move down by one, so a loop that removes
  // several should run from the end.
  if (index >= 0 && index < GetCount()) m_items.erase(m_items.begin() + index);
}

bool CSupplementDescriptionList::FindByDescriptionKey(int key, CSupplementDescription* out) const {
  for (const CSupplementDescription& d : m_items)
    if (d.GetDescriptionKey() == key) {
      // The output is written only on a match; callers that just test for presence pass null.
      if (out) *out = d;
      return true;
    }
  return false;
}

bool CSupplementDescriptionList::ContainsText(const QString& text) const {
  return std::any_of(m_items.begin(), m_items.end(), [&](const auto& d) { return d.GetText() == text; });
}

void CSupplementDescriptionList::SortByText() {
  // The sort is stable, so texts that differ only in case keep their order: "zinc" added before
  // "Zinc" stays before it.
  std::stable_sort(m_items.begin(), m_items.end(), [](const auto& a, const auto& b) { return a.TextLessNoCase(b); });
}

bool CSupplementDescriptionList::IsValid() const {
  // An empty list is valid, and so a language node without descriptions is valid too.
  return std::all_of(m_items.begin(), m_items.end(), [](const auto& d) { return d.IsValid(); });
}

int CSupplementDescriptionTreeLanguageNode::LoadFromDB(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  static const daxLayer::PersistBoundary kBoundary{.tag = "CSupplementDescriptionList::LoadFromDB;",
                                                   .catchAll = "Unknown error. ",
                                                   .adoErrors = true,
                                                   .adoBeforeTag = true};
  // Clearing first means a refused identity leaves an empty list and not the texts of an earlier
  // load. A failure during reading can leave the rows added so far.
  m_list.RemoveAll();
  // This test protects the loop below, which uses the recordset without checking for null.
  if (!m_identifier.IsSupplementNutrientLine() && !m_identifier.IsSupplementBlendLine()) return 5;
  return daxLayer::RunPersist(conn, errorText, kBoundary, [&] {
    // The query sets no order; callers that need one call SortByText afterwards.
    auto rs = SelectByIdentity(conn, m_identifier, m_language);
    for (; !rs->IsEOF(); rs->MoveNext()) {
      CSupplementDescription description;
      description.LoadFromRecord(rs);
      m_list.Add(description);
    }
  });
}

bool CSupplementDescriptionTreeNutrientNode::FindLanguageNode(int language,
                                                              CSupplementDescriptionTreeLanguageNode* out) const {
  for (const auto& node : m_languages)
    if (node.GetLanguage() == language) {
      // The caller gets a copy, so changes to it reach the tree only when it is handed back
      // through SetLanguageNode.
      if (out) *out = node;
      return true;
    }
  return false;
}

void CSupplementDescriptionTreeNutrientNode::SetLanguageNode(const CSupplementDescriptionTreeLanguageNode& node) {
  // Removing before appending keeps one node per language, and a replaced node moves to the end.
  // The argument must not refer to an element of m_languages, because the removal would destroy it
  // before it is copied.
  RemoveLanguage(node.GetLanguage());
  m_languages.push_back(node);
}

void CSupplementDescriptionTreeNutrientNode::RemoveLanguage(int language) {
  std::erase_if(m_languages, [language](const auto& node) { return node.GetLanguage() == language; });
}

bool CSupplementDescriptionTreeNutrientNode::GetDescription(int language, int index,
                                                            CSupplementDescription& out) const {
  CSupplementDescriptionTreeLanguageNode node;
  // The index is checked here because GetAt answers a bad index with an empty description, which
  // could not be told from a real result. On false the output stays as it was.
  if (!FindLanguageNode(language, &node) || index < 0 || index >= node.GetDescriptionList().GetCount()) return false;
  out = node.GetDescriptionList().GetAt(index);
  return true;
}

bool CSupplementDescriptionTreeNutrientNode::IsValid() const {
  if (m_languages.size() > 3) return false;
  // Nodes for languages 1, 1 and 2 pass the size test but fail here, as language 1 counts two. A
  // nutrient node without any language node is valid.
  for (int language : {1, 2, 3})
    if (std::count_if(m_languages.begin(), m_languages.end(),
                      [language](const auto& node) { return node.GetLanguage() == language; }) > 1)
      return false;
  return std::all_of(m_languages.begin(), m_languages.end(), [](const auto& node) { return node.IsValid(); });
}

int CSupplementDescriptionTree::AddNutrientNode(const CSupplementDescriptionTreeNutrientNode& node) {
  // Identities are not compared, so one can be added twice; lookups then see only the first node.
  // The returned index is the position of the new node.
  m_nodes.push_back(node);
  return static_cast<int>(m_nodes.size()) - 1;
}

const CSupplementDescriptionTreeNutrientNode* CSupplementDescriptionTree::Find(
    const CSupplementIdentifier& identifier) const {
  for (const auto& node : m_nodes)
    if (node.GetIdentifier().SupplementIdentifiersMatch(identifier)) return &node;
  return nullptr;
}

bool CSupplementDescriptionTree::FindLanguageNode(const CSupplementIdentifier& identifier, int language,
                                                  CSupplementDescriptionTreeLanguageNode* out) const {
  const auto* node = Find(identifier);
  // False covers both a missing nutrient node and a missing language; GetDescriptionCount tells
  // them apart.
  return node && node->FindLanguageNode(language, out);
}

int CSupplementDescriptionTree::GetDescriptionCount(const CSupplementIdentifier& identifier, int language) const {
  const auto* node = Find(identifier);
  if (!node) return -1;
  CSupplementDescriptionTreeLanguageNode languageNode;
  // A known identity without a node for the language gives 0, the same as an empty list, while -1
  // is kept for an unknown identity.
  return node->FindLanguageNode(language, &languageNode) ? languageNode.GetDescriptionList().GetCount() : 0;
}

bool CSupplementDescriptionTree::GetDescription(const CSupplementIdentifier& identifier, int language, int index,
                                                CSupplementDescription& out) const {
  const auto* node = Find(identifier);
  return node && node->GetDescription(language, index, out);
}

void CSupplementDescriptionTree::RemoveLanguage(const CSupplementIdentifier& identifier, int language) {
  // The const_cast lets this method share the const Find; it is sound because m_nodes is not const
  // and neither is this method. Only the first matching node loses the language.
  if (const auto* node = Find(identifier))
    const_cast<CSupplementDescriptionTreeNutrientNode*>(node)->RemoveLanguage(language);
}

void CSupplementDescriptionTree::SetLanguageNode(const CSupplementIdentifier& identifier,
                                                 const CSupplementDescriptionTreeLanguageNode& node) {
  // Unlike the lookups, this goes on after the first match so that duplicate nutrient nodes stay
  // alike. Without a match nothing is stored and the caller is not told, so the nutrient node must
  // be added first.
  for (auto& nutrientNode : m_nodes)
    if (nutrientNode.GetIdentifier().SupplementIdentifiersMatch(identifier)) nutrientNode.SetLanguageNode(node);
}
