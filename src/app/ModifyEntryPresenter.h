#pragma once
// The state of the New/Edit dialogs of the HACCP, Groups and Allergens pages without their
// window: caption, name, the kind chosen (folder or entry), whether the kind may be chosen, when
// OK is offered and what it refuses, and the record the page saves from it. An allergen also
// carries a description per language (1 English, 2 French, 3 Spanish); English is the name.
#include <QString>
#include <map>

class CBaseFoodGroupInfo;
class CHACCPInfo;

class CModifyEntryPresenter {
 public:
  enum Kind : int { Folder = 0, Entry = 1 };
  enum Subject { HACCP, Group, Allergen };

  // A new entry (`existing` null) or the edit of one; `hasSelection`: a tree item was selected.
  CModifyEntryPresenter(Subject subject, bool hasSelection, const CHACCPInfo* existing);
  CModifyEntryPresenter(Subject subject, bool hasSelection, const CBaseFoodGroupInfo* existing);

  Subject GetSubject() const { return m_subject; }
  QString GetCaption() const;
  // The name's longest length: 150 for a group, 200 otherwise.
  int GetMaxNameLength() const { return m_subject == Group ? 150 : 200; }
  bool IsEditing() const { return m_editing; }
  // The kind radios: only for a new entry below a selected item.
  bool CanChooseKind() const { return !m_editing && m_hasSelection; }

  const QString& GetName() const { return m_name; }
  void SetName(const QString& name) { m_name = name; }
  int GetKind() const { return m_kind; }
  void SetKind(int kind) { m_kind = kind; }
  bool IsOkEnabled() const { return !m_name.isEmpty(); }

  // The descriptions of French and Spanish (English follows the name at OK).
  QString GetDescription(int language) const;
  void SetDescription(int language, const QString& text) { m_descriptions[language] = text; }

  // OK: an empty message when the dialog may close (an allergen's English description becomes
  // its name), else the message to show.
  QString Accept();

  // The record the page saves: name and kind (a folder when the kind is Folder); an HACCP entry
  // takes type 1, a group type 1, an allergen type 5 with its three descriptions.
  void CopyTo(CHACCPInfo& record) const;
  void CopyTo(CBaseFoodGroupInfo& group) const;

  // The edit of one description: the prompt, and the message refusing an empty text.
  static QString DescriptionPrompt(const QString& languageName);
  static QString CheckDescription(const QString& text);

 private:
  Subject m_subject;
  bool m_hasSelection;
  bool m_editing;
  QString m_name;
  int m_kind = Entry;
  std::map<int, QString> m_descriptions;
};
