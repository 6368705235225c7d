#pragma once
// The file-choice service: every open and save file dialog of the program goes through it,
// beside the prompt service (Prompt.h).
//
// A request names the kind of dialog (open or save), its caption, the proposed file name, the
// filters ("Text Files (*.txt)|*.txt||"), the default extension and the option boxes shown
// beside the file list: check boxes, radio groups and an optional check list. The reply gives
// the chosen path (empty when the user cancelled) and the state of every box after OK. Replace
// questions are the caller's, through the prompt service.
//
// The window program installs a service that shows a file dialog with the boxes as a panel;
// until then (and in every test and unattended run) the headless service answers the replies
// that were queued, in order, and cancels when none is left.
#include <QString>
#include <deque>
#include <functional>
#include <vector>

namespace platform {

// One box of the options panel. Boxes of the same radio group (above 0) form one choice, of
// which the checked one is selected; group 0 is a plain check box.
struct FileChoiceBox {
  QString text;
  bool checked = false;
  int radioGroup = 0;
};

// One row of the panel's check list: its text, the caller's data and its tick.
struct FileChoiceListRow {
  QString text;
  int data = 0;
  bool checked = false;
};

// The state of the panel while the dialog runs and after OK.
struct FileChoiceState {
  std::vector<bool> boxes;      // one per request box, in order
  std::vector<bool> listTicks;  // one per list row, in order
};

struct FileChoiceRequest {
  bool save = true;
  QString caption;
  QString fileName;
  QString filter;
  QString defaultExtension;
  QString acceptText;  // the OK button's text; empty: "OK"
  QString note;        // one line above the file list: why a file is asked for; empty: none
  QString boxesTitle;  // the frame around the boxes; empty: none
  std::vector<FileChoiceBox> boxes;
  QString listTitle;  // the text above the check list (with its select-all box)
  std::vector<FileChoiceListRow> listRows;
  // Called when the user changes a tick of the list (or all of them); may change the ticks.
  std::function<void(FileChoiceState& state)> onListChanged;
  // Whether OK may be pressed in the state; none: always.
  std::function<bool(const FileChoiceState& state)> canAccept;

  // The state the request starts in.
  FileChoiceState InitialState() const;
  // A save dialog without boxes.
  static FileChoiceRequest Save(const QString& caption, const QString& fileName, const QString& filter,
                                const QString& defaultExtension);
};

struct FileChoiceReply {
  QString path;  // empty: cancelled
  FileChoiceState state;

  bool Cancelled() const { return path.isEmpty(); }
};

class IFileChoiceService {
 public:
  virtual ~IFileChoiceService() = default;
  virtual FileChoiceReply Choose(const FileChoiceRequest& request) = 0;
};

// Answers the queued replies in order, else cancels. A queued reply whose state leaves out the
// boxes or list ticks takes the request's own for them; one that the request's canAccept
// refuses is a cancel (the user could not have pressed OK).
class HeadlessFileChoiceService : public IFileChoiceService {
 public:
  FileChoiceReply Choose(const FileChoiceRequest& request) override;

  void QueueAnswer(const FileChoiceReply& reply) { m_script.push_back(reply); }
  void QueueAnswer(const QString& path) { m_script.push_back(FileChoiceReply{path, {}}); }
  void QueueAnswer(const QString& path, std::vector<bool> boxes) {
    m_script.push_back(FileChoiceReply{path, FileChoiceState{std::move(boxes), {}}});
  }

  // The requests seen so far (tests).
  const std::vector<FileChoiceRequest>& Shown() const { return m_shown; }

 private:
  std::deque<FileChoiceReply> m_script;
  std::vector<FileChoiceRequest> m_shown;
};

// The service in use; a headless one until another is installed.
IFileChoiceService& FileChoices();
// Installs a service (the caller keeps it alive while installed); null restores the default.
void SetFileChoiceService(IFileChoiceService* service);

class ScopedFileChoiceService {
 public:
  explicit ScopedFileChoiceService(IFileChoiceService* service);
  ~ScopedFileChoiceService();
  ScopedFileChoiceService(const ScopedFileChoiceService&) = delete;
  ScopedFileChoiceService& operator=(const ScopedFileChoiceService&) = delete;

 private:
  IFileChoiceService* m_previous;
};

}  // namespace platform
