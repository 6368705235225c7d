#pragma once
// The file the program writes is the one the user named, reached as the user meant it. In a folder
// that others may write (the system's temporary folder, a shared folder of a group, a folder made
// with mode 1777 or 2777), anyone can put a symbolic link under the name the user gives, pointing
// at any file of the user's: written through, that link would empty, replace or append to a file
// the user never named, or make a new one where it points. So a link on the way to a file that the
// program writes (the file's own name, or any folder above it) is followed only where it cannot
// have been put there by someone else: its folder is writable by its owner alone, or the link
// belongs to the user who runs the program or to the folder's owner. This is the rule by which the
// kernel's fs.protected_symlinks follows links in sticky world-writable folders, here applied by
// the program itself to every such folder (group-writable ones too), whatever that setting is.
//
// The path is walked one name at a time, each link judged in the folder that holds it, and what
// comes out names no link up to the last name that exists: a file opened there is the one
// judged, and OpenForWriting opens it without following a link put at its name since.
#include <QFile>
#include <QString>

#include <sys/types.h>

namespace platform {

// Where path leads, each link on the way followed by the rule above, for the user who runs the
// program: true with resolved, an absolute path without links up to its last name that exists
// (the names after a missing one as given). False with the reason, naming the link, when a link
// of another user's stands on the way in a folder that others may write, or the links go round a
// loop.
bool ResolveWritePath(const QString& path, QString& resolved, QString& why);
// The same, judged for the user runner.
bool ResolveWritePath(const QString& path, uid_t runner, QString& resolved, QString& why);

// Opens the file that path leads to by that rule (made when missing but for ExistingOnly), with
// mode's access (WriteOnly, ReadWrite, Append, Truncate, NewOnly, ExistingOnly): a link put at its
// last name after the judgement is not followed but judged again. Anything but a regular file is
// refused once open, never waited for (a FIFO). False with the reason; file then stays closed.
bool OpenForWriting(QFile& file, const QString& path, QIODevice::OpenMode mode, QString& why);

// Whether path, by that rule, still leads to the file open as fd (a file held while it is
// written): false where the path now leads elsewhere, or to nothing, or through a link refused.
bool PathLeadsTo(const QString& path, int fd);

}  // namespace platform
