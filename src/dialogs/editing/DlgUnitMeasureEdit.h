#pragma once
// CDlgUnitMeasureEdit: the measure field. The arrow keys move the pop-up list's selection and
// show the measure's name; typed letters complete to the name of the measure they pick (the
// rest selected, so the next letter goes on typing), a key digit shows its measure's whole
// name, and a text that no measure matches stays as typed while the field says so (NoMatch).
#include <QLineEdit>

class CMeasureTypeAhead;

class CDlgUnitMeasureEdit : public QLineEdit {
  Q_OBJECT
 public:
  CDlgUnitMeasureEdit(CMeasureTypeAhead& measures, QWidget* parent = nullptr);

  // Sets the text without running the type-ahead.
  void SetTextQuietly(const QString& text);

 Q_SIGNALS:
  void ListChanged();
  // The typed text matches no measure (empty: it matches one again, or nothing is typed).
  void NoMatch(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OnTextEdited(const QString& text);

  CMeasureTypeAhead& m_measures;
  bool m_quiet = false;
  // The text before the user's last change, which tells a deletion.
  QString m_before;
};
