#pragma once
// The document choices of a run without windows: every choice is cancelled unless a test
// queued an answer for it. Each asked choice is noted on standard error.
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

#include "app/DocumentChoices.h"

class CHeadlessDocumentChoices : public IDocumentChoices {
 public:
  int ShowSaveAsDialog(CBaseFoodInterface& item, QString& newName, int productKey, int supplierKey,
                       int& newKey) override;
  int ShowPersonSaveAsDialog(QString& firstName, QString& lastName) override;
  int ShowAuditEntryDialog(CBaseFoodInterface& item, QString& comment) override;
  QString ChooseDiskFile(const QString& proposedName, const QString& defaultExtension, const QString& filter) override;
  int EditNewItem(CBaseFoodDocument& document, int startPage) override;
  bool EditLabelSettings(CLabelInterface& label, bool newItem, const QString& caption) override;

  // Answers to give, each once, in order.
  void QueueSaveAsName(const QString& name) { m_names.push_back(name); }
  void QueuePersonNames(const QString& first, const QString& last) { m_personNames.push_back({first, last}); }
  void QueueAuditComment(const QString& comment) { m_comments.push_back(comment); }
  void QueueDiskFile(const QString& path) { m_files.push_back(path); }
  void QueueEditResult(int result) { m_edits.push_back(result); }
  void QueueLabelSettings(bool accepted) { m_labels.push_back(accepted); }
  // What was asked, one line per choice.
  const QStringList& Asked() const { return m_asked; }
  // Whether to note each choice on standard error (on by default).
  void SetQuiet(bool quiet) { m_quiet = quiet; }

 private:
  void Note(const QString& line);
  std::deque<QString> m_names;
  std::deque<std::pair<QString, QString>> m_personNames;
  std::deque<QString> m_comments;
  std::deque<QString> m_files;
  std::deque<int> m_edits;
  std::deque<bool> m_labels;
  QStringList m_asked;
  bool m_quiet = false;
};
