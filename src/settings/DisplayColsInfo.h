#pragma once
// The displayed-columns choice of the grid reports: which of a fixed set of columns show and in
// which order, for the primary columns of foodlist grids and the clinical columns of a person's
// tracking, and the free list of nutrient columns. Each column's caption and width come from
// its definition text ("Item Name, 192"). The preferences keep the choices as texts.
#include <QList>
#include <QString>

// The fallback text of the three choices together: primary, clinical, then nutrient keys.
extern const char* const IDS_DEFAULT_COLS_INFO_STRING;
constexpr int kIdsDefaultColsInfoString = 58542;

// An ordered list of integers: a display order of column indexes, or nutrient keys.
class CDisplayColsOrderList {
 public:
  int GetCount() const { return static_cast<int>(m_order.size()); }
  int GetOrderAt(int position) const { return m_order.value(position, -1); }
  void SetOrderAt(int position, int value) {
    if (position >= 0 && position < m_order.size()) m_order[position] = value;
  }
  void Add(int value) { m_order.append(value); }
  void ClearOrder() { m_order.clear(); }
  void Assign(const CDisplayColsOrderList& other) { m_order = other.m_order; }
  const QList<int>& Order() const { return m_order; }

  // "3,1,2"; empty for an empty list.
  QString ToString() const;
  // Appends the comma-separated integers of the text (each read like atoi); nothing for "".
  void FromString(const QString& text);

  bool operator==(const CDisplayColsOrderList& other) const { return m_order == other.m_order; }

 protected:
  QList<int> m_order;
};

struct CDisplayColInfo {
  int shown = 0;
  int stringId = -1;
  QString name;
  int width = -1;
  bool operator==(const CDisplayColInfo&) const = default;
};

class CDisplayColsInfo : public CDisplayColsOrderList {
 public:
  virtual ~CDisplayColsInfo() = default;

  virtual int GetColumnStringId(int columnIndex) const = 0;
  // The definition text of a column; empty for an index without one.
  virtual QString GetColumnDefinition(int columnIndex) const = 0;
  virtual bool IsAlwaysShown(int columnIndex) const { return columnIndex == 0; }
  // How many columns the choice defines.
  virtual int GetDefinitionCount() const = 0;

  bool IsShown(int columnIndex) const { return m_columns.value(columnIndex).shown != 0; }
  void SetShown(int columnIndex, bool shown) {
    if (columnIndex >= 0 && columnIndex < m_columns.size()) m_columns[columnIndex].shown = shown ? 1 : 0;
  }
  QString GetName(int columnIndex) const { return m_columns.value(columnIndex).name; }
  int GetWidth(int columnIndex) const { return m_columns.value(columnIndex, CDisplayColInfo()).width; }
  int GetStringId(int columnIndex) const { return m_columns.value(columnIndex, CDisplayColInfo()).stringId; }
  int GetShownCount() const;
  void Assign(const CDisplayColsInfo& other) {
    m_order = other.m_order;
    m_columns = other.m_columns;
  }

  // "0,1,2: T, F, T;" (the display order, then a flag per column index; an always-shown
  // column writes T); ":;" with no columns.
  QString ToString() const;
  // Reads one choice from text at pos and moves pos behind it. False when the text does not
  // hold a choice: a display order token with anything but digits, an order that ends the text,
  // more entries than the choice defines or an index it does not define, a flag other than
  // exactly "T" or "F" after leading blanks, or too few flags.
  bool FromString(const QString& text, qsizetype& pos);
  bool FromString(const QString& text) {
    qsizetype pos = 0;
    return FromString(text, pos);
  }

  bool operator==(const CDisplayColsInfo& other) const {
    return m_order == other.m_order && m_columns == other.m_columns;
  }

 protected:
  QList<CDisplayColInfo> m_columns;
};

// The 22 primary columns of the foodlist grids.
class CPrimaryDisplayColsInfo : public CDisplayColsInfo {
 public:
  int GetColumnStringId(int columnIndex) const override;
  QString GetColumnDefinition(int columnIndex) const override;
  int GetDefinitionCount() const override;
};

// The 28 columns of a person's clinical tracking.
class CClinicalDisplayColsInfo : public CDisplayColsInfo {
 public:
  int GetColumnStringId(int columnIndex) const override;
  QString GetColumnDefinition(int columnIndex) const override;
  int GetDefinitionCount() const override;
};

// Primary choice, nutrient keys and clinical choice together, for the combined text.
struct CDisplayColsSettings {
  CPrimaryDisplayColsInfo primary;
  CDisplayColsOrderList nutrientKeys;
  CClinicalDisplayColsInfo clinical;

  QString ToString() const { return primary.ToString() + clinical.ToString() + nutrientKeys.ToString(); }
  // The primary choice, then the clinical one; what text is left is appended to the nutrient
  // keys. False when either choice does not read.
  bool FromString(const QString& text);
};

// Reads a combined text into a layout object.
inline bool ParseColumnLayoutText(const QString& text, CDisplayColsSettings& layout) { return layout.FromString(text); }
