#pragma once
// Reading files that the user, another program or a settings file names. Each must be a regular
// file: opening a FIFO would wait for a writer for ever, a device such as /dev/zero never ends
// and reports a size of 0, and a folder holds no bytes. The file is opened without waiting,
// checked on the open descriptor (so that nothing can be put in its place between the check and
// the read), and read up to a bound counted in the bytes actually read, not in the size the
// file claims.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace platform {

// Reads the whole regular file at path (symbolic links followed) when it holds at most maxBytes;
// false with the reason otherwise ("It is a folder, not a file.", "It is not a regular file.",
// "The file is larger than <n> bytes." or the system's reason). With missing, says whether it
// failed because nothing is there: no entry at the path (a missing folder on the way among
// them). A link to nothing, a loop of links and a path through a folder this user may not search
// are not missing: each has its reason ("It is a link to <target>, which does not exist.").
bool ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes, QString& why, bool* missing = nullptr);
// Opens the regular file at path for reading with the same checks, without reading it: the file
// reads from the descriptor checked. The reader keeps to the bound itself, since the file may
// grow (TooLargeText is the reason then). False with the reason otherwise.
bool OpenRegularFile(const QString& path, qint64 maxBytes, QFile& file, QString& why);
// "The file is larger than <n> bytes."
QString TooLargeText(qint64 maxBytes);
// Whether the folder holds an entry at path, whatever it is (a link to nothing too), or cannot
// be searched to tell: false only when nothing is there.
bool IsAnythingAt(const QString& path);
// Why something stands at path that is no folder: a link to nothing ("It is a link to <target>,
// which does not exist."), a loop of links, a file ("It is not a folder."), a path through a
// folder this user may not search. Empty for a folder (links followed) and where nothing stands.
QString WhyNoFolderAt(const QString& path);
// True when path names no file or a regular file (symbolic links followed); false with the
// reason when it names a folder, FIFO, device or socket.
bool IsRegularFileOrMissing(const QString& path, QString& why);

}  // namespace platform
