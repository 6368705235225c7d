/*
 * Keeps one XML element in memory and converts its attribute texts to and from typed values.
 * Attributes are keyed by the UTF-8 bytes of their names, so names are encoded for a lookup and
 * decoded for a listing. The typed setters end in the text setter; the typed getters start from
 * the text getter and write the caller's value only on success. Numbers and flags that do not read
 * are noted in the node until TakeUnreadAttributes collects them. The attribute, child and find
 * cursors are state of the node, so two loops sharing one cursor of the same node disturb each
 * other.
 */
#include "xml/XMLDataNode.h"

#include <QLocale>
#include <algorithm>
#include <utility>

#include "util/CNumbers.h"
#include "util/KeyText.h"
#include "util/NumberText.h"
#include "xml/XMLDates.h"

CXMLDataNode::CXMLDataNode(const QString& name) : Name(name) {}

CXMLDataNode::~CXMLDataNode() = default;

// An attribute present with an empty text answers the same as a missing one; HasAttribute tells
// them apart.
QString CXMLDataNode::GetAttribute(const QString& name) const {
  const auto it = Attributes.find(name.toUtf8());
  return it == Attributes.end() ? QString() : it->second;
}

bool CXMLDataNode::HasAttribute(const QString& name) const { return Attributes.count(name.toUtf8()) != 0; }

void CXMLDataNode::SetAttribute(const QString& name, const QString& text) { Attributes[name.toUtf8()] = text; }

void CXMLDataNode::SetAttribute(const QString& name, int value) { SetAttribute(name, QString::number(value)); }

void CXMLDataNode::SetAttribute(const QString& name, long value) { SetAttribute(name, QString::number(value)); }

void CXMLDataNode::SetAttribute(const QString& name, unsigned value) { SetAttribute(name, QString::number(value)); }

// Six decimals are kept: 0.5 is stored as "0.500000", and finer digits are lost.
void CXMLDataNode::SetAttribute(const QString& name, double value) { SetAttribute(name, cnum::FormatFixed(value, 6)); }

void CXMLDataNode::SetAttribute(const QString& name, bool value) {
  SetAttribute(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void CXMLDataNode::SetAttribute(const QString& name, const SYSTEMTIME& date) {
  SetAttribute(name, FormatXMLDate(date));
}

void CXMLDataNode::NoteUnread(const QString& name, const QString& text, UnreadAttribute::Kind kind) const {
  // The getters may be called repeatedly for one attribute, so an identical note is kept once. The
  // kind counts too: a text that fails as a real and as a whole number leaves two notes.
  for (const UnreadAttribute& noted : Unread)
    if (noted.name == name && noted.text == text && noted.kind == kind) return;
  Unread.push_back({Name, name, text, kind});
}

std::vector<CXMLDataNode::UnreadAttribute> CXMLDataNode::TakeUnreadAttributes() {
  std::vector<UnreadAttribute> taken = std::move(Unread);
  // A moved-from vector has no guaranteed content; clearing it makes sure that the next call does
  // not answer these notes again.
  Unread.clear();
  for (const auto& child : Children) {
    // The node's own notes come first, then those of each child's whole subtree, which gives the
    // order of the tree.
    std::vector<UnreadAttribute> under = child->TakeUnreadAttributes();
    taken.insert(taken.end(), std::make_move_iterator(under.begin()), std::make_move_iterator(under.end()));
  }
  return taken;
}

bool CXMLDataNode::GetAttribute(const QString& name, double& value) const {
  const QString text = GetAttribute(name);
  // An empty text counts as no value, not as a bad one, so it leaves no note.
  if (text.isEmpty()) return false;
  if (!ParseSignedQuantity(text, value)) {
    NoteUnread(name, text, UnreadAttribute::Kind::Number);
    return false;
  }
  return true;
}

bool CXMLDataNode::GetAttribute(const QString& name, int& value) const {
  const QString text = GetAttribute(name);
  if (text.isEmpty()) return false;
  // A whole number as every reader takes one: "2600050.7" is not 2600050.
  if (!ReadWholeNumberText(text, value)) {
    NoteUnread(name, text, UnreadAttribute::Kind::WholeNumber);
    return false;
  }
  return true;
}

bool CXMLDataNode::GetAttribute(const QString& name, long& value) const {
  // Going through the int getter gives a long the same reading rules, notes and range as an int.
  int v = 0;
  if (!GetAttribute(name, v)) return false;
  value = v;
  return true;
}

bool CXMLDataNode::GetAttribute(const QString& name, QString& value) const {
  const QString text = GetAttribute(name);
  if (text.isEmpty()) return false;
  value = text;
  return true;
}

bool CXMLDataNode::GetAttribute(const QString& name, bool& value) const {
  const QString text = GetAttribute(name);
  if (text.isEmpty()) return false;
  // The writers write "true" and "false"; other programs write 1 and 0.
  const QString flag = text.trimmed();
  if (flag == QLatin1String("1") || flag.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
    value = true;
    return true;
  }
  if (flag == QLatin1String("0") || flag.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
    value = false;
    return true;
  }
  // The note keeps the text as it stood, blanks included, not the trimmed form compared above.
  NoteUnread(name, text, UnreadAttribute::Kind::Flag);
  return false;
}

bool CXMLDataNode::GetAttribute(const QString& name, SYSTEMTIME& value) const {
  const QString text = GetAttribute(name);
  if (text.isEmpty()) return false;
  SYSTEMTIME date;
  // A date that does not read leaves no note, as UnreadAttribute has no kind for it.
  if (!ParseXMLDate(text, date)) return false;
  value = date;
  return true;
}

QStringList CXMLDataNode::GetAttributeNames() const {
  QStringList names;
  for (const auto& [name, text] : Attributes) names << QString::fromUtf8(name);
  return names;
}

QString CXMLDataNode::GetFirstAttributeName() {
  if (Attributes.empty()) {
    AttributeCursorAtEnd = true;
    return QString();
  }
  AttributeCursor = Attributes.begin()->first;
  AttributeCursorAtEnd = false;
  return QString::fromUtf8(AttributeCursor);
}

QString CXMLDataNode::GetNextAttributeName() {
  if (AttributeCursorAtEnd) return QString();
  // The cursor is a name, not an iterator, so attributes may be set during a walk: with "a" and
  // "c" present and the cursor at "a", a newly set "b" is answered next.
  const auto it = Attributes.upper_bound(AttributeCursor);
  if (it == Attributes.end()) {
    AttributeCursorAtEnd = true;
    return QString();
  }
  AttributeCursor = it->first;
  return QString::fromUtf8(AttributeCursor);
}

CXMLDataNode* CXMLDataNode::AddChild(std::unique_ptr<CXMLDataNode> child) {
  if (!child) return nullptr;
  Children.push_back(std::move(child));
  // The vector holds pointers, so its growth does not move the nodes: an answered child stays
  // valid until it is deleted.
  return Children.back().get();
}

CXMLDataNode* CXMLDataNode::AddChild(const QString& name) { return AddChild(std::make_unique<CXMLDataNode>(name)); }

CXMLDataNode* CXMLDataNode::GetChildAt(int index) const {
  if (index < 0 || index >= GetChildCount()) return nullptr;
  return Children[static_cast<size_t>(index)].get();
}

CXMLDataNode* CXMLDataNode::GetFirstChild() {
  ChildCursor = 0;
  return GetNextChild();
}

CXMLDataNode* CXMLDataNode::GetNextChild() {
  // The cursor is an index checked against the current size, so children appended during a walk
  // are visited too.
  if (ChildCursor >= Children.size()) return nullptr;
  return Children[ChildCursor++].get();
}

CXMLDataNode* CXMLDataNode::FindFirstChild(const QString& tag) {
  FindTag = tag;
  FindCursor = 0;
  return FindNextChild(tag);
}

CXMLDataNode* CXMLDataNode::FindNextChild(const QString& tag) {
  if (tag != FindTag) return nullptr;
  while (FindCursor < Children.size()) {
    // The cursor steps past a child before its name is compared, so the next call resumes behind
    // the match. For children A, B, A a search for A answers index 0, then index 2, then null.
    CXMLDataNode* child = Children[FindCursor++].get();
    if (child->Name == tag) return child;
  }
  return nullptr;
}

CXMLDataNode* CXMLDataNode::FindChild(const QString& tag) const {
  for (const auto& child : Children)
    if (child->Name == tag) return child.get();
  return nullptr;
}

std::vector<CXMLDataNode*> CXMLDataNode::FindChildren(const QString& tag) const {
  std::vector<CXMLDataNode*> found;
  for (const auto& child : Children)
    if (child->Name == tag) found.push_back(child.get());
  return found;
}

int CXMLDataNode::CountChildren(const QString& tag) const {
  return static_cast<int>(
      std::count_if(Children.begin(), Children.end(), [&tag](const auto& child) { return child->Name == tag; }));
}

void CXMLDataNode::DeleteChildren() {
  Children.clear();
  ChildCursor = 0;
  FindCursor = 0;
}

std::unique_ptr<CXMLDataNode> CXMLDataNode::TakeChildAt(int index) {
  if (index < 0 || index >= GetChildCount()) return nullptr;
  std::unique_ptr<CXMLDataNode> child = std::move(Children[static_cast<size_t>(index)]);
  Children.erase(Children.begin() + index);
  // Later children have moved down one place, so both cursors start over: after a take,
  // GetNextChild answers the first remaining child.
  ChildCursor = 0;
  FindCursor = 0;
  return child;
}

std::vector<std::unique_ptr<CXMLDataNode>> CXMLDataNode::TakeChildren() {
  ChildCursor = 0;
  FindCursor = 0;
  return std::exchange(Children, {});
}

void CXMLDataNode::CopyFrom(const CXMLDataNode& other) {
  // Copying a node onto itself would otherwise delete the children before they are copied.
  if (&other == this) return;
  DeleteChildren();
  Attributes = other.Attributes;
  // The cursor's name belonged to the replaced attributes; a new walk has to begin with
  // GetFirstAttributeName.
  AttributeCursorAtEnd = true;
  Name = other.Name;
  Text = other.Text;
  for (const auto& child : other.Children) {
    auto copy = std::make_unique<CXMLDataNode>();
    copy->CopyFrom(*child);
    // CopyFrom leaves the flag out, so it is set here for each descendant; only the top node keeps
    // its own.
    copy->CData = child->CData;
    Children.push_back(std::move(copy));
  }
}
