#pragma once
// Help topics: every dialog's help context id names one HTML page of the help folder
// ("<id>.html", else the page that the folder's "topics.ini" gives the id in its [Topics]
// section, so that the windows of one kind and a sheet's pages share a page); a dialog without
// a page opens the default topic ("index.html").
// A program installs how pages open (the window program shows them in its own help window,
// CHelpWindows); without one they open in the desktop's browser.
#include <QString>
#include <QUrl>
#include <functional>

namespace windowbase {

// The topic of the report windows, which have no dialog template of their own.
constexpr int kHelpReportWindows = 45046;

// The folder of the help pages: VARDOLIN_HELP_DIR when set, else "help" beside the program.
QString HelpFolder();
// The page of a help context id, or the default topic when the folder has no page for it.
QUrl HelpTopicUrl(int contextId);
// Opens the topic of a help context id; a message says so when its page (and the default
// topic) is missing.
void OpenHelpTopic(int contextId);
// Replaces how a topic is opened (null: the desktop's browser again).
void SetHelpOpener(std::function<void(const QUrl&)> opener);
// True while a program has installed how pages open.
bool HasHelpOpener();

}  // namespace windowbase
