#pragma once
// CDlgUnitMeasureEdit: the measure field. The arrow keys move the pop-up list's selection and
// each typed character runs the list's type-ahead; a character that selects nothing beeps and
// the previous text comes back.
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

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OnTextEdited(const QString& text);

  CMeasureTypeAhead& m_measures;
  bool m_quiet = false;
};
