#pragma once
// One cell of a grid record: its caption (the text shown, sorted and exported), colours, font,
// item data, icon, check box, editable flag and sort priority. Items hold no widget: a grid's
// fill, sort, text export and printing all run on them headless.
#include <QString>
#include <memory>

#include "platform/LogFont.h"

class IBarGraphColumnItemProperties;

namespace reportframework {

class ReportRecord;

class ReportRecordItem {
 public:
  // The colour that means "the grid's own colour" (no colour set on the item).
  static constexpr COLORREF kDefaultColor = 0xFFFFFFFF;

  ReportRecordItem() = default;
  explicit ReportRecordItem(const QString& caption) : m_caption(caption) {}
  ReportRecordItem(const ReportRecordItem&) = delete;
  ReportRecordItem& operator=(const ReportRecordItem&) = delete;
  virtual ~ReportRecordItem() = default;

  // The record the item belongs to; null until it is added to one.
  ReportRecord* GetRecord() const { return m_record; }

  const QString& GetCaption() const { return m_caption; }
  void SetCaption(const QString& caption) { m_caption = caption; }

  COLORREF GetTextColor() const { return m_textColor; }
  void SetTextColor(COLORREF color) { m_textColor = color; }
  COLORREF GetBackgroundColor() const { return m_backgroundColor; }
  void SetBackgroundColor(COLORREF color) { m_backgroundColor = color; }

  // The item's own font, or null for the grid's text font. The font is shared with the column
  // that made it, and lives as long as any item shows it.
  const LOGFONT* GetFont() const { return m_font.get(); }
  const std::shared_ptr<const LOGFONT>& GetSharedFont() const { return m_font; }
  void SetFont(std::shared_ptr<const LOGFONT> font) { m_font = std::move(font); }

  // A number the grid's owner keeps with the item (an item key, a date's sort value); 0 unset.
  qint64 GetItemData() const { return m_itemData; }
  void SetItemData(qint64 data) { m_itemData = data; }
  // The bar cell a bar-graph column keeps for the item (not owned: the column owns it).
  IBarGraphColumnItemProperties* GetBarCell() const { return m_barCell; }
  void SetBarCell(IBarGraphColumnItemProperties* cell) { m_barCell = cell; }

  // The icon's index in the grid's icons; -1 for none.
  int GetIconIndex() const { return m_icon; }
  void SetIconIndex(int icon) { m_icon = icon; }

  bool HasCheckBox() const { return m_hasCheckBox; }
  void SetHasCheckBox(bool has) { m_hasCheckBox = has; }
  bool IsChecked() const { return m_checked; }
  void SetChecked(bool checked) { m_checked = checked; }

  // Whether this one item may be edited in place even when its column does not allow editing.
  bool IsEditable() const { return m_editable; }
  void SetEditable(bool editable) { m_editable = editable; }

  // Items with a priority (not -1) sort by it, lower first, whatever the column's direction.
  int GetSortPriority() const { return m_sortPriority; }
  void SetSortPriority(int priority) { m_sortPriority = priority; }

  // The grid's own comparison of two items of a column: their captions without regard to case,
  // by the user's locale; negative, 0 or positive.
  virtual int Compare(const ReportRecordItem& other) const;

 private:
  friend class ReportRecord;
  ReportRecord* m_record = nullptr;
  QString m_caption;
  COLORREF m_textColor = kDefaultColor;
  COLORREF m_backgroundColor = kDefaultColor;
  std::shared_ptr<const LOGFONT> m_font;
  qint64 m_itemData = 0;
  IBarGraphColumnItemProperties* m_barCell = nullptr;
  int m_icon = -1;
  bool m_hasCheckBox = false;
  bool m_checked = false;
  bool m_editable = false;
  int m_sortPriority = -1;
};

}  // namespace reportframework
