#pragma once
// CIncorrectDatabaseVersion: "Incorrect Database Version": tells that the database's structure
// version does not fit this program and asks whether to go on. The caller sets the three
// versions; the result is 6 for Yes, 7 for No and 2 when the window was closed otherwise.
// The link to more information shows only when an address is set.
#include <QDialog>
#include <QString>

class QLabel;

class CIncorrectDatabaseVersion : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 361, kMessageId = 1524, kApplicationVersionId = 2146, kCurrentVersionId = 2147,
                       kExpectedVersionId = 2148, kLinkId = 2136;

  explicit CIncorrectDatabaseVersion(QWidget* parent = nullptr);

  QString CurrentVersion, ApplicationVersion, ExpectedVersion;

  // The message with the application version and the database's version put in (empty texts
  // leave their places empty).
  static QString FormatMessage(const QString& applicationVersion, const QString& currentVersion);
  // The address of the page that explains the problem; empty (the default): no link.
  static void SetInformationAddress(const QString& address);
  static QString InformationAddress();

  // Runs the dialog: 6, 7 or 2.
  int Run();
  // The start-up's question through the dialog.
  static int Ask(const QString& applicationVersion, const QString& currentVersion, const QString& expected);

 public Q_SLOTS:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Fill();

  QLabel* m_message;
  QLabel* m_application;
  QLabel* m_current;
  QLabel* m_expected;
  QLabel* m_link;
};
