#pragma once
// The file the program writes is the one the user named, reached as the user meant it. In a folder
// that another user may write (the system's temporary folder, a shared folder of a group, a folder
// made with mode 1777 or 2777, or any folder another user owns), that user can put a symbolic link
// under the name the user gives, pointing at any file of the user's: written through, that link
// would empty, replace or append to a file the user never named, or make a new one where it points.
// So a link on the way to a file that the program writes (the file's own name, or any folder above
// it) is followed only where nobody else can have put it there: the link is the runner's or the
// administrator's, or nobody but the runner and the administrator may write the folder that holds
// it (a folder of its owner's alone, that owner the runner or the administrator). The kernel's
// fs.protected_symlinks follows a stricter form of the same rule in sticky world-writable folders;
// the program applies it itself to every folder, whatever that setting is.
//
// The path is walked one name at a time from a folder held open to the next, each link judged on
// the link itself in the folder that holds it, and what comes out is a place: the folder that holds
// the file, held open, and the file's name in it. Whatever is done to the file is done in that
// folder (openat, a new file made there and renamed over the name with renameat): a link put at the
// file's name since is not followed (O_NOFOLLOW, and a rename replaces a name, never what a link
// there leads to), and a folder on the way swapped for a link since changes nothing, the folder
// being held already. A path handed on after the judgement would be walked again by whatever opens
// it, past any link put on it meanwhile: the writers of platform/ (OpenForWriting, ReplacementFile,
// WriteImageFile, WriteWholeFile, LockedFile) take a place or a path they walk themselves.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>

#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

// Where a file lies as the rule leads to it: the folder that holds it, held open, and its name in
// that folder.
class WritePlace {
 public:
  // Folders missing on the way: a failure (the system's reason), or made, as an export makes the
  // folder its panel images go to.
  enum class Folders { Existing, Made };

  WritePlace() = default;
  ~WritePlace();
  WritePlace(WritePlace&& other) noexcept;
  WritePlace& operator=(WritePlace&& other) noexcept;
  WritePlace(const WritePlace&) = delete;
  WritePlace& operator=(const WritePlace&) = delete;

  // Walks path for the user who runs the program (or runner), following each link by the rule:
  // true with the folder that holds the file and its name there (the runner's links at that name
  // followed; the file itself may be missing). False with the reason, naming the link, when a link
  // that another user made stands on the way in a folder another user may write, or the links go
  // round a loop, or a folder on the way is missing (and not made) or cannot be searched; and,
  // naming the file and its owner, when the file at the name is another user's in a folder others
  // may write (Admits): that user may have put it there for the runner to write into, and would
  // read whatever the runner appends to it or writes over it.
  bool Reach(const QString& path, QString& why, Folders folders = Folders::Existing);
  bool Reach(const QString& path, uid_t runner, QString& why, Folders folders = Folders::Existing);
  // The same for a folder: the place is the folder itself (Name() empty).
  bool ReachFolder(const QString& path, QString& why, Folders folders = Folders::Existing);

  bool IsReached() const { return Dir >= 0; }
  // Whether the last walk failed on a link: one refused, or a loop.
  bool LinkRefused() const { return Refused; }
  // The folder held (a descriptor opened with O_PATH: for the *at calls), and the file's name in
  // it, in the system's encoding; empty where the place is a folder.
  int Folder() const { return Dir; }
  const QByteArray& Name() const { return FileName; }
  // The file as an absolute path without links up to its name, for messages and records; the
  // folder's path as it was walked.
  QString Path() const;
  QString FolderPath() const { return DirPath; }
  // The runner the walk judged for.
  uid_t Runner() const { return RunnerId; }
  // What stands at the name now, not followed; false (errno set) when nothing does.
  bool Look(struct stat& entry) const;
  // Whether the name holds the file open as fd.
  bool Holds(int fd) const;
  // Whether the file (as fstat or a look at the name found it) may be written in the folder held:
  // by the rule for links, a file of another user than the runner and the administrator is written
  // only where nobody but the runner and the administrator may write the folder. False with the
  // reason, naming the file and its owner.
  bool Admits(const struct stat& file, QString& why) const;
  void Close();

 private:
  int Dir = -1;
  QString DirPath;
  QByteArray FileName;
  bool Refused = false;
  uid_t RunnerId = 0;
};

// Where path leads, each link on the way followed by the rule above: true with resolved, an
// absolute path without links up to its last name that exists (the names after a missing one as
// given). False with the reason, naming the link, when a link is refused or the links go round a
// loop. For naming and comparing files alone: a file written by this path would be reached again
// by whatever opens it, past links put on the way since (WritePlace holds the folder instead).
// The name of the user of that id: "nobody", or "user 1234" where the system has no name for it.
QString UserName(uid_t uid);

bool ResolveWritePath(const QString& path, QString& resolved, QString& why);
// The same, judged for the user runner.
bool ResolveWritePath(const QString& path, uid_t runner, QString& resolved, QString& why);

// Opens the file that path leads to by that rule (made when missing but for ExistingOnly), with
// mode's access (WriteOnly, ReadWrite, Append, Truncate, NewOnly, ExistingOnly), in the folder
// the walk holds: a link put at its name after the judgement is not followed but judged again.
// Anything but a regular file is refused once open, never waited for (a FIFO). False with the
// reason; file then stays closed.
bool OpenForWriting(QFile& file, const QString& path, QIODevice::OpenMode mode, QString& why);

// Whether path, by that rule, still leads to the file open as fd (a file held while it is
// written): false where the path now leads elsewhere, or to nothing, or through a link refused.
bool PathLeadsTo(const QString& path, int fd);

// The moments of a write at which a test puts something on the path (a link at the file's name,
// a folder on the way swapped for a link): after the walk that judged the path (Reached, with the
// path given), and before a new file is renamed over the file's name (Replacing, with the place's
// path). A hook that is set runs at each; empty: none.
enum class WriteStep { Reached, Replacing };
void SetWriteStepHookForTesting(std::function<void(WriteStep, const QString&)> hook);
// Runs the hook, where one is set (the writers of platform/ call it).
void WriteStepReached(WriteStep step, const QString& path);

}  // namespace platform
