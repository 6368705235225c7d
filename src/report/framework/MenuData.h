#pragma once
// One report of the task panel and the Reports menu: its caption, the file it stands for (empty
// for a built-in report), its preview picture, the command that runs it, its number in the
// built-in table, and whether the user shows it.
#include <QString>

namespace reportframework {

class CMenuData {
 public:
  CMenuData() = default;
  CMenuData(int commandId, const QString& caption, const QString& key, int number);
  CMenuData(const CMenuData&) = default;
  CMenuData& operator=(const CMenuData&) = default;
  virtual ~CMenuData() = default;

  // Copies caption, key, preview bitmap, command id and shown flag; the preview folder and the
  // number stay.
  virtual void CopyFrom(const CMenuData& other);

  const QString& GetCaption() const { return m_caption; }
  void SetCaption(const QString& caption) { m_caption = caption; }
  const QString& GetKey() const { return m_key; }
  void SetKey(const QString& key) { m_key = key; }
  const QString& GetPreviewFolder() const { return m_previewFolder; }
  void SetPreviewFolder(const QString& folder) { m_previewFolder = folder; }
  const QString& GetPreviewBitmap() const { return m_previewBitmap; }
  void SetPreviewBitmap(const QString& path) { m_previewBitmap = path; }
  int GetCommandId() const { return m_commandId; }
  void SetCommandId(int id) { m_commandId = id; }
  int GetNumber() const { return m_number; }
  void SetNumber(int number) { m_number = number; }
  int GetShown() const { return m_shown; }
  void SetShown(int shown) { m_shown = shown; }

  // Caption, key, preview bitmap, command id and shown flag all equal.
  bool IsEqual(const CMenuData& other) const;
  bool CaptionEquals(const CMenuData& other) const { return m_caption == other.m_caption; }
  // Case-sensitive.
  bool CaptionLess(const CMenuData& other) const { return m_caption < other.m_caption; }

  // Rich text for a tooltip: a one-cell table with the caption, or, when the entry has a preview
  // picture, an empty first row and the picture in the second. Caption and path are escaped.
  QString GetTooltipMarkup() const;

 private:
  QString m_caption;
  QString m_key;
  QString m_previewFolder;
  QString m_previewBitmap;
  int m_commandId = -1;
  int m_number = -1;
  int m_shown = 0;
};

}  // namespace reportframework
