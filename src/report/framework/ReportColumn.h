#pragma once
// One column of a grid: which item of each record it shows, its caption and widths, its
// alignment codes (ReportAlignment.h) and what the user may do with it.
#include <QString>

#include "report/framework/ReportAlignment.h"

namespace reportframework {

class ReportColumn {
 public:
  ReportColumn(int itemIndex, const QString& caption, int width)
      : m_itemIndex(itemIndex), m_caption(caption), m_width(width) {}

  // The index of the record items this column shows.
  int GetItemIndex() const { return m_itemIndex; }
  const QString& GetCaption() const { return m_caption; }
  void SetCaption(const QString& caption) { m_caption = caption; }

  // Width in pixels (at 96 pixels per inch) and the least width the user may drag it to.
  int GetWidth() const { return m_width; }
  void SetWidth(int width) { m_width = width < m_minWidth ? m_minWidth : width; }
  int GetMinWidth() const { return m_minWidth; }
  void SetMinWidth(int width) { m_minWidth = width; }
  // Whether the grid sizes the column to fill its width.
  bool IsAutoSize() const { return m_autoSize; }
  void SetAutoSize(bool autoSize) { m_autoSize = autoSize; }

  // The cells' alignment code (may hold the word-wrap bit) and the header's.
  int GetAlignment() const { return m_alignment; }
  void SetAlignment(int code) { m_alignment = code; }
  int GetHeaderAlignment() const { return m_headerAlignment; }
  void SetHeaderAlignment(int code) { m_headerAlignment = code; }

  bool IsSortable() const { return m_sortable; }
  void SetSortable(bool sortable) { m_sortable = sortable; }
  bool IsVisible() const { return m_visible; }
  void SetVisible(bool visible) { m_visible = visible; }
  bool IsResizable() const { return m_resizable; }
  void SetResizable(bool resizable) { m_resizable = resizable; }
  bool IsGroupable() const { return m_groupable; }
  void SetGroupable(bool groupable) { m_groupable = groupable; }
  // Whether every cell of the column may be edited in place.
  bool IsEditable() const { return m_editable; }
  void SetEditable(bool editable) { m_editable = editable; }
  // The icon shown in the header; -1 for none.
  int GetIconIndex() const { return m_icon; }
  void SetIconIndex(int icon) { m_icon = icon; }

 private:
  int m_itemIndex;
  QString m_caption;
  int m_width;
  int m_minWidth = 0;
  bool m_autoSize = false;
  int m_alignment = kAlignLeft;
  int m_headerAlignment = kAlignLeft;
  bool m_sortable = true;
  bool m_visible = true;
  bool m_resizable = true;
  bool m_groupable = true;
  bool m_editable = false;
  int m_icon = -1;
};

}  // namespace reportframework
