#pragma once
// A one-column grid of text lines: info sections, statements, notes and other paragraphs show
// their text as such a list, where a line may have a font of its own (a heading). The column
// shows all lines in the first font a line gave (CColumnProperties).
#include <QString>
#include <memory>
#include <vector>

#include "report/framework/ColumnItemProperties.h"
#include "report/framework/ColumnProperties.h"

namespace reportframework {
class ReportRecordItem;
}

// One line: its text and, optionally, a font.
class TextListRow {
 public:
  TextListRow() = default;
  explicit TextListRow(const QString& text) : m_text(text) {}
  const QString& GetText() const { return m_text; }
  void SetFont(const LOGFONT& font) {
    m_font = font;
    m_hasFont = true;
  }
  // The font and true when the line has one.
  bool GetFont(LOGFONT& font) const {
    if (m_hasFont) font = m_font;
    return m_hasFont;
  }

 private:
  QString m_text;
  bool m_hasFont = false;
  LOGFONT m_font{};
};

class TextListRows {
 public:
  int GetCount() const { return static_cast<int>(m_rows.size()); }
  void Add(const TextListRow& row) { m_rows.push_back(row); }
  void AddText(const QString& text) { m_rows.emplace_back(text); }
  // A copy of the line; an empty line outside 0 .. count - 1.
  TextListRow GetAt(int index) const {
    return index >= 0 && index < GetCount() ? m_rows[static_cast<size_t>(index)] : TextListRow();
  }
  void Clear() { m_rows.clear(); }

 private:
  std::vector<TextListRow> m_rows;
};

// A line's cell: its text, black on white, its font when it has one.
class CTextListSingleColumnItemProperties : public CColumnItemProperties {
 public:
  explicit CTextListSingleColumnItemProperties(const TextListRow& row) : m_row(row) {}
  QString GetText() const override { return m_row.GetText(); }
  COLORREF GetTextColor() const override { return 0; }
  COLORREF GetBackgroundColor() const override { return 0xFFFFFF; }
  bool GetFont(LOGFONT& font) const override { return m_row.GetFont(font); }

 private:
  TextListRow m_row;
};

class ITextListSingleColumnProperties {
 public:
  virtual ~ITextListSingleColumnProperties() = default;
  virtual std::unique_ptr<IColumnItemProperties> CreateItemProperties(int rowIndex) const = 0;
};

// Empty caption, width 150, left aligned; it owns its lines.
class CTextListColumnProperties : public CColumnProperties, public ITextListSingleColumnProperties {
 public:
  QString GetCaption() const override { return {}; }
  int GetWidth() const override { return 150; }
  int GetAlignment() const override { return 0; }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(int rowIndex) const override {
    return std::make_unique<CTextListSingleColumnItemProperties>(m_rows.GetAt(rowIndex));
  }

  void SetRows(const TextListRows& rows) { m_rows = rows; }
  int GetRowCount() const { return m_rows.GetCount(); }
  // The line's text (when the item has no caption yet), colours and font.
  void FillRecordItem(int rowIndex, reportframework::ReportRecordItem& item) {
    FillFromItemProperties(CreateItemProperties(rowIndex), item, false);
  }

 private:
  TextListRows m_rows;
};
