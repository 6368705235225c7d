#pragma once
// One element of an XML interchange file in memory: a name, a text (written as a CDATA section
// when the CData flag is set), attributes kept in ascending byte order of their names, and owned
// children in the order they were added. Every reader and writer of items works on these nodes;
// CXMLDataDocument turns files into node trees and node trees into files.
//
// Attribute values are texts. The typed setters write numbers in the C locale ("%d", "%u",
// "%f" with six decimals), flags as "true"/"false" and dates as "%m/%d/%Y". The typed getters
// answer false, leaving the value untouched, when the attribute is missing or empty.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <map>
#include <memory>
#include <vector>

#include "platform/SystemTime.h"

class CXMLDataNode {
 public:
  explicit CXMLDataNode(const QString& name = QString());
  virtual ~CXMLDataNode();
  CXMLDataNode(const CXMLDataNode&) = delete;
  CXMLDataNode& operator=(const CXMLDataNode&) = delete;

  QString GetName() const { return Name; }
  void SetName(const QString& name) { Name = name; }
  QString GetText() const { return Text; }
  void SetText(const QString& text) { Text = text; }
  bool GetCData() const { return CData; }
  void SetCData(bool cdata) { CData = cdata; }

  // ---- Attributes ------------------------------------------------------------------------
  // The attribute's text; empty when there is none.
  QString GetAttribute(const QString& name) const;
  bool HasAttribute(const QString& name) const;
  // Sets or replaces the attribute.
  void SetAttribute(const QString& name, const QString& text);
  void SetAttribute(const QString& name, const char* text) { SetAttribute(name, QString::fromUtf8(text)); }
  void SetAttribute(const QString& name, int value);
  void SetAttribute(const QString& name, long value);
  void SetAttribute(const QString& name, unsigned value);
  void SetAttribute(const QString& name, double value);
  void SetAttribute(const QString& name, bool value);
  // The calendar date as "%m/%d/%Y" (no time); no date writes the empty text.
  void SetAttribute(const QString& name, const SYSTEMTIME& date);

  // False (value untouched) for a missing or empty attribute. A real number is read as the
  // program's files write one (ParseSignedQuantity: "-1.000000" for no value, "0,5", "1/2"); an integer as every whole
  // number of a file is (ReadWholeNumberText: "-1", "12", "12.0", never the "12" of "12.5" or "12abc"); a flag is
  // "true" or "1", "false" or "0", in any case and between blanks; a date as every date of a file is (ReadDateText:
  // month/day/year, whatever the locale), false when it gives none. A number or a flag whose text is none answers false
  // too, value untouched, and is noted as unread (TakeUnreadAttributes), so that the reader of the item can say so.
  bool GetAttribute(const QString& name, double& value) const;
  bool GetAttribute(const QString& name, int& value) const;
  bool GetAttribute(const QString& name, long& value) const;
  bool GetAttribute(const QString& name, QString& value) const;
  bool GetAttribute(const QString& name, bool& value) const;
  bool GetAttribute(const QString& name, SYSTEMTIME& value) const;

  // An attribute a typed getter could not read: its name, its text and what it should have been.
  struct UnreadAttribute {
    enum class Kind { Number, WholeNumber, Flag };
    QString element;
    QString name;
    QString text;
    Kind kind = Kind::Number;
  };
  // The attributes of this node and every node under it that a typed getter could not read since
  // they were last taken, in the order of the tree; the nodes forget them.
  // Whether a typed getter noted an attribute of this node (not of its children) as unread.
  bool HasUnreadAttribute() const { return !Unread.empty(); }
  std::vector<UnreadAttribute> TakeUnreadAttributes();

  // The attribute cursor: the first name, then the next in ascending order; empty at the end.
  QString GetFirstAttributeName();
  QString GetNextAttributeName();
  int GetAttributeCount() const { return static_cast<int>(Attributes.size()); }
  // Every name, in ascending byte order.
  QStringList GetAttributeNames() const;

  // ---- Children --------------------------------------------------------------------------
  // Appends the child and answers it; the node owns it.
  CXMLDataNode* AddChild(std::unique_ptr<CXMLDataNode> child);
  // Appends a new child of the name and answers it.
  CXMLDataNode* AddChild(const QString& name);
  int GetChildCount() const { return static_cast<int>(Children.size()); }
  CXMLDataNode* GetChildAt(int index) const;
  // The child cursor over all children.
  CXMLDataNode* GetFirstChild();
  CXMLDataNode* GetNextChild();
  // The find cursor: the first child of the tag (exact comparison), then the next one after it;
  // FindNextChild with another tag than the running search answers null.
  CXMLDataNode* FindFirstChild(const QString& tag);
  CXMLDataNode* FindNextChild(const QString& tag);
  // The first child of the tag, without touching the find cursor; null when there is none.
  CXMLDataNode* FindChild(const QString& tag) const;
  // The children of the tag, in order, without touching the find cursor.
  std::vector<CXMLDataNode*> FindChildren(const QString& tag) const;
  int CountChildren(const QString& tag) const;
  void DeleteChildren();
  // Takes the child at the index out of the node (null for an index out of range).
  std::unique_ptr<CXMLDataNode> TakeChildAt(int index);
  // Takes every child out of the node, in order.
  std::vector<std::unique_ptr<CXMLDataNode>> TakeChildren();

  // Replaces this node's name, text, attributes and children by deep copies of the other's.
  // The CData flag is not copied.
  void CopyFrom(const CXMLDataNode& other);

 private:
  QString Name;
  QString Text;
  bool CData = false;
  std::map<QByteArray, QString> Attributes;  // by the UTF-8 bytes of the name
  std::vector<std::unique_ptr<CXMLDataNode>> Children;
  // Noted by the typed getters, which are const: reading changes nothing else of the node.
  mutable std::vector<UnreadAttribute> Unread;
  void NoteUnread(const QString& name, const QString& text, UnreadAttribute::Kind kind) const;
  QByteArray AttributeCursor;
  bool AttributeCursorAtEnd = true;
  size_t ChildCursor = 0;
  size_t FindCursor = 0;
  QString FindTag;
};
