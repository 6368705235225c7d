#pragma once
// The system calls a program makes on files that a library it uses opens and locks itself (SQLite
// and the files it keeps beside a database): a descriptor that closes with its object, the record
// locks (fcntl) that processes take on byte ranges of a file, and the names beside a file made,
// renamed and removed.
//
// A process's record locks on a file all go when it closes any descriptor of that file, whichever
// took them: a Descriptor of a file that a library's connection of the same process holds open
// lets go of that connection's locks as it closes. Open one only while no such connection is open.
#include <QByteArray>
#include <QString>
#include <functional>

namespace platform {

class Descriptor {
 public:
  enum class Access { Read, ReadWrite };
  Descriptor() = default;
  ~Descriptor();
  Descriptor(Descriptor&& other) noexcept;
  Descriptor& operator=(Descriptor&& other) noexcept;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  // The file that path names (links followed), never made; closed on failure, with the system's
  // error number in Error().
  static Descriptor Open(const QString& path, Access access);
  // The regular file that path itself names, for reading: never through a link there, and never
  // a pipe, device or socket (an open of a pipe waits for a writer, a device's may act), which is
  // refused with ENOTSUP without waiting on it.
  static Descriptor OpenRegular(const QString& path);
  // A new file at path, never an existing one or the file a link there names, with the
  // permissions given (the process's mask aside).
  static Descriptor Create(const QString& path, uint permissions);

  bool IsOpen() const { return Handle >= 0; }
  int Fd() const { return Handle; }
  int Error() const { return ErrorNumber; }
  void Close();

 private:
  Descriptor(int fd, int error) : Handle(fd), ErrorNumber(error) {}
  int Handle = -1;
  int ErrorNumber = 0;
};

// The strongest record lock that another process holds on part of a byte range: none, a lock for
// reading, or one for writing. None also where the file system keeps no such locks.
enum class RangeLock { None, Read, Write };
RangeLock LockOn(int fd, qint64 start, qint64 length);
// Takes a lock for writing on the range without waiting; false while another process holds one
// on part of it.
bool LockForWriting(int fd, qint64 start, qint64 length);

// Gives the file the permissions (the mode's permission bits).
bool SetPermissions(int fd, uint permissions);
// Renames from over to, replacing what stands there (a link there itself, never the file it
// names); false with the system's reason.
bool RenameOver(const QString& from, const QString& to, QString& why);
// Moves the file at from to the name to, never replacing what stands there: a rename that refuses
// to replace (the file never has two names, as a second name would make it look like a file of
// two names to whoever looks meanwhile), or where the file system has none, a second name and the
// first removed. False with the system's error number (EEXIST: something stands there).
bool MoveWithoutReplacing(const QString& from, const QString& to, int& error);
// Copies the file at from whole into a new file newName of the folder held open as folder (made
// there, never over a file nor through a link at that name), syncs it, and gives it the name name
// in that folder without replacing what stands there, as MoveWithoutReplacing does; beforeNaming
// runs just before it takes the name. The new name goes either way. False with the system's error
// number (EEXIST: something stands at name).
// The new file is made with permissions (the process's mask aside).
bool CopyInWithoutReplacing(const QString& from, int folder, const QByteArray& newName, const QByteArray& name,
                            int& error, const std::function<void()>& beforeNaming = {}, uint permissions = 0666);
// Removes the name (a link itself, never the file it names); false when nothing was removed.
bool RemoveName(const QString& path);
// The same for a name in the folder held open as folder.
bool RemoveName(int folder, const QByteArray& name);
// 0 when this process may write the file at path, else why not (an errno).
int WhyNotWritable(const QString& path);
// Whether a process of that id lives (one of another user's too).
bool ProcessAlive(qint64 pid);

}  // namespace platform
