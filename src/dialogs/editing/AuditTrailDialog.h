#pragma once
// "New Audit Entry": who saves and when, and the comment (at most 400 characters) of the entry
// that the save adds. A comment left by an earlier save that failed is offered again.
#include <QDialog>

class CBaseFoodInterface;
class QLabel;
class QPlainTextEdit;

class CAuditTrailDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kMaxComment = 400;

  // The owner is who saves (the application's user name).
  CAuditTrailDialog(CBaseFoodInterface& item, const QString& owner, QWidget* parent = nullptr);

  QString GetComment() const { return m_comment; }
  QPlainTextEdit* CommentEdit() const { return m_edit; }
  QString GetHeader() const;

  void accept() override;

 private:
  QString m_comment;
  QString m_previous;
  QLabel* m_header;
  QPlainTextEdit* m_edit;
};
