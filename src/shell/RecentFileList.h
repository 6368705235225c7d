#pragma once
// The recent-file list of the File menu: the last settings documents opened or saved, newest
// first, each path once, at most the list's size. Menu texts are numbered and shortened to 30
// characters, keeping the file name whole where it fits.
#include <QString>
#include <QStringList>

class RecentFileList {
 public:
  explicit RecentFileList(int size = 5) : m_size(size) {}

  void SetFiles(const QStringList& files);
  const QStringList& Files() const { return m_files; }
  // Moves the path to the top (it is compared as the same file whatever its case of '\' or
  // '/' separators; an item's stored path as the same item whatever name it shows).
  void Add(const QString& path);
  // The entry of the same item as the stored path takes the path in its place (the item's new
  // name); false when the list has none.
  bool Rename(const QString& path);
  void Remove(int index);

  // "&1 name" for the entry at the index; number: the number it shows (index + 1 without).
  QString MenuText(int index, int number = 0) const;
  // The path shortened to the display length: its first folder, "..." and its end.
  static QString DisplayName(const QString& path, int length = 30);

 private:
  int m_size;
  QStringList m_files;
};
