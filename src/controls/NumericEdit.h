#pragma once
// CNumericEdit: an edit field for numbers. A typed character that the rules refuse is dropped
// with a beep; pasted or dropped text passes only when all of it could have been typed, so a
// paste cannot put letters into a number field.
#include <QLineEdit>

#include "util/NumericEntry.h"

class CNumericEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit CNumericEdit(QWidget* parent = nullptr);

  CNumericEntryRules& Rules() { return m_rules; }
  const CNumericEntryRules& Rules() const { return m_rules; }
  int GetFlags() const { return m_rules.GetFlags(); }
  void SetFlags(int flags) { m_rules.SetFlags(flags); }

  // Inserts text at the cursor (replacing the selection) when the rules accept all of it;
  // otherwise beeps and leaves the text alone. Every paste goes through here.
  bool InsertChecked(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The text that a typed or inserted character replaces: the selection, or none at the cursor.
  int ReplacedStart() const;
  int ReplacedLength() const;
  bool AcceptsDrop(const QDropEvent* event);

  CNumericEntryRules m_rules;
};
