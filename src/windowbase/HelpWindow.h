#pragma once
// CHelpWindow: the program's own help window, so that help shows on every machine, with or
// without a web browser. It shows the help pages that ship beside the program in a text browser
// that follows their links (Back, Forward and Contents go with them); a link that leaves the
// help pages (a web address) opens in the desktop's browser. Its caption is the page's title;
// Close and Escape close it.
#include <QUrl>
#include <QWidget>

class QPushButton;
class QTextBrowser;

class CHelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit CHelpWindow(QWidget* parent = nullptr);

  // Shows the page and brings the window forward.
  void ShowTopic(const QUrl& page);
  QUrl Topic() const;

  QTextBrowser* Browser() const { return m_browser; }
  QPushButton* BackButton() const { return m_back; }
  QPushButton* ForwardButton() const { return m_forward; }
  QPushButton* ContentsButton() const { return m_contents; }
  QPushButton* CloseButton() const { return m_close; }

 private:
  QTextBrowser* m_browser;
  QPushButton* m_back;
  QPushButton* m_forward;
  QPushButton* m_contents;
  QPushButton* m_close;
};
