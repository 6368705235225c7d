#pragma once
// Description texts of supplement lines. A text lives once in SupplementLabelDescription, tagged
// with the kind of line it was written for (a nutrient, a blend's food or a blend item's food);
// the stored lines of a label point at their descriptions through
// SupplementLabelItemDescriptionBridge (see CSupplementElement). The list, node and tree classes
// group the stored descriptions by line identity and language for editing.
#include <QString>
#include <vector>

#include "database/DaxLayer.h"
#include "labeloptions/SupplementElement.h"

// One SupplementLabelDescription row.
class CSupplementDescription : public CSupplementLanguageDescription {
 public:
  CSupplementDescription() = default;
  CSupplementDescription(const CSupplementDescription&) = default;
  CSupplementDescription& operator=(const CSupplementDescription&) = default;
  ~CSupplementDescription() override = default;

  void SetIdentifier(int type, int key, int blendKey) { m_identifier = CSupplementIdentifier(key, type, blendKey); }
  const CSupplementIdentifier& GetIdentifier() const { return m_identifier; }
  int GetIdentifierType() const { return m_identifier.GetSupplementIdentifierType(); }

  // Reads the row the recordset stands on.
  void LoadFromRecord(const daxLayer::RecordsetPtr& rs);
  // True when exactly one row of the key was found and read; failures are raised.
  bool LoadFromDB(const daxLayer::ConnectionPtr& conn, int descriptionKey);
  // Adds the row (under a new key when the description has none) or updates it. 0, or 1 with
  // the failure appended to errorText.
  int SaveDescriptionToDB(const daxLayer::ConnectionPtr& conn, QString& errorText);
  // Becomes the stored English description of the identifier with exactly this text, or a new
  // one saved with it. 0, or 1 with the failure appended to errorText (the key then stays -1
  // unless a row was found).
  int FindDescriptionCreateIfNotFound(const daxLayer::ConnectionPtr& conn, const QString& text,
                                      const CSupplementIdentifier& identifier, QString& errorText);

  bool TextEqualsNoCase(const CSupplementDescription& other) const;
  bool TextLessNoCase(const CSupplementDescription& other) const;

 private:
  CSupplementIdentifier m_identifier;
};

// A new description of the identifier, language and text, saved; its key stays -1 when the
// save failed, and then "Failed to save new description to DB: " and the reason are appended to
// errorText.
CSupplementDescription CreateSupplementDescription(const daxLayer::ConnectionPtr& conn, int type, int key, int blendKey,
                                                   int language, const QString& text, QString& errorText);
// Deletes the description row. 0, or 1 with the failure appended to errorText.
int DeleteSupplementDescription(const daxLayer::ConnectionPtr& conn, int descriptionKey, QString& errorText);

// The descriptions of one line identity in one language.
class CSupplementDescriptionList {
 public:
  void RemoveAll() { m_items.clear(); }
  int GetCount() const { return static_cast<int>(m_items.size()); }
  // A copy; an empty description outside the list.
  CSupplementDescription GetAt(int index) const;
  void Add(const CSupplementDescription& description) { m_items.push_back(description); }
  void RemoveAt(int index);
  bool FindByDescriptionKey(int key, CSupplementDescription* out = nullptr) const;
  // Exactly this text (case counts).
  bool ContainsText(const QString& text) const;
  void SortByText();
  bool IsValid() const;

 private:
  std::vector<CSupplementDescription> m_items;
};

class CSupplementDescriptionTreeLanguageNode {
 public:
  CSupplementDescriptionTreeLanguageNode() = default;
  CSupplementDescriptionTreeLanguageNode(int type, int key, int blendKey, int language)
      : m_language(language), m_identifier(key, type, blendKey) {}
  virtual ~CSupplementDescriptionTreeLanguageNode() = default;
  CSupplementDescriptionTreeLanguageNode(const CSupplementDescriptionTreeLanguageNode&) = default;
  CSupplementDescriptionTreeLanguageNode& operator=(const CSupplementDescriptionTreeLanguageNode&) = default;

  int GetLanguage() const { return m_language; }
  const CSupplementIdentifier& GetIdentifier() const { return m_identifier; }
  CSupplementDescriptionList& GetDescriptionList() { return m_list; }
  const CSupplementDescriptionList& GetDescriptionList() const { return m_list; }
  bool IsValid() const { return m_list.IsValid(); }
  // Every stored description of the identity and language; 5 without a query for an identity
  // of no line kind; 1 with the failure appended to errorText.
  int LoadFromDB(const daxLayer::ConnectionPtr& conn, QString& errorText);

 private:
  CSupplementDescriptionList m_list;
  int m_language = 0;
  CSupplementIdentifier m_identifier;
};

class CSupplementDescriptionTreeNutrientNode {
 public:
  CSupplementDescriptionTreeNutrientNode() = default;
  explicit CSupplementDescriptionTreeNutrientNode(const CSupplementIdentifier& identifier) : m_identifier(identifier) {}
  virtual ~CSupplementDescriptionTreeNutrientNode() = default;
  CSupplementDescriptionTreeNutrientNode(const CSupplementDescriptionTreeNutrientNode&) = default;
  CSupplementDescriptionTreeNutrientNode& operator=(const CSupplementDescriptionTreeNutrientNode&) = default;

  CSupplementIdentifier GetIdentifier() const { return m_identifier; }
  bool FindLanguageNode(int language, CSupplementDescriptionTreeLanguageNode* out = nullptr) const;
  // Replaces every node of the node's language.
  void SetLanguageNode(const CSupplementDescriptionTreeLanguageNode& node);
  void RemoveLanguage(int language);
  bool GetDescription(int language, int index, CSupplementDescription& out) const;
  // At most three language nodes, at most one per language, each valid.
  bool IsValid() const;

 private:
  std::vector<CSupplementDescriptionTreeLanguageNode> m_languages;
  CSupplementIdentifier m_identifier;
};

class CSupplementDescriptionTree {
 public:
  CSupplementDescriptionTree() = default;
  virtual ~CSupplementDescriptionTree() = default;

  int AddNutrientNode(const CSupplementDescriptionTreeNutrientNode& node);
  // These act on the first nutrient node whose identifier matches (type and key).
  bool FindLanguageNode(const CSupplementIdentifier& identifier, int language,
                        CSupplementDescriptionTreeLanguageNode* out = nullptr) const;
  // -1 when no nutrient node matches.
  int GetDescriptionCount(const CSupplementIdentifier& identifier, int language) const;
  bool GetDescription(const CSupplementIdentifier& identifier, int language, int index,
                      CSupplementDescription& out) const;
  void RemoveLanguage(const CSupplementIdentifier& identifier, int language);
  // Sets the node in every nutrient node that matches.
  void SetLanguageNode(const CSupplementIdentifier& identifier, const CSupplementDescriptionTreeLanguageNode& node);

 private:
  const CSupplementDescriptionTreeNutrientNode* Find(const CSupplementIdentifier& identifier) const;
  std::vector<CSupplementDescriptionTreeNutrientNode> m_nodes;
};
