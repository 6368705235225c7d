#!/usr/bin/env python3
"""The write routes' test: check_write_routes.py SOURCE_DIR [--list]

Every file the program writes, empties or appends to is the file the user named, reached as the
user meant it: never through a link that another user put in a folder another user may write
(src/platform/WritePath.h judges a path so, and holds the folder it leads to). This test holds
src/ to a table of its routes to a file opened for writing, cmake/WriteRoutes.txt, one line a
source file: its path, how many spellings of such a route it holds, how they are reached, and why. A route is any
open for writing, making, renaming, linking or removal of a file or folder (a removal takes a
name from whoever's folder it is in), the files SQLite makes and deletes beside a database, and the
files of the program's own folder.

Every file of src/ is read as C++ tokens (comments and string literals put aside): each spelling
below counts, whatever object it is called on. A file whose count is not the one its line gives
(0 when it has no line) fails, so that a new route cannot appear without a line that says how it
is reached. The ways:

  placed  the file is reached in the folder that the judged walk of its path holds: the file
          spells platform::WritePlace or a writer of platform/ that holds it (OpenForWriting,
          ReplacementFile, WriteWholeFile, WriteImageFile, LockedFile), or the file its reason
          names first ("in src/...: ...") does, where the path is reached before it gets here;
  own     a file the program names itself in a folder of its own (kept state, locks, the
          settings and nutrient folders below the user's data folder) or makes under a new
          name that no link can stand at (O_EXCL, QTemporaryFile, NewOnly);
  none    no file is written there (a buffer in memory, a flag's name, a read).

And whatever the table says, a route never writes by a path after a judgement: a path that the
judgement gave would be walked again by whatever opens it, past a link put on it meanwhile (a
link at the file's name, a folder on the way swapped for a link). So a file of src/ with routes
that spells platform::ResolveWritePath (which gives a path, for naming and comparing) fails, and
so does any file that spells QSaveFile, which follows links itself when it opens and again when
it commits.

--list prints the counts of every file that has a route, in the table's form.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_number_readers  # noqa: E402  (its tokenizer)

# Where a file is opened, made or changed for writing, by spelling.
ROUTES = [
    ("QSaveFile", re.compile(r"\bQSaveFile\b")),
    ("QTemporaryFile", re.compile(r"\bQTemporaryFile\b")),
    ("ReplacementFile", re.compile(r"\bReplacementFile\b")),
    ("WriteImageFile", re.compile(r"\bWriteImageFile\b")),
    ("WriteWholeFile", re.compile(r"\bWriteWholeFile\b")),
    ("ParkedFile", re.compile(r"\bParkedFile\b")),
    ("LockedFile", re.compile(r"\bLockedFile\b")),
    ("HeldFile", re.compile(r"\bHeldFile\b")),
    ("open to write", re.compile(r"\bQIODevice :: (WriteOnly|ReadWrite|Append|Truncate|NewOnly)\b")),
    ("open flags", re.compile(r"\b(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND)\b")),
    ("C and C++ files", re.compile(r"\b(fopen|freopen|fdopen|creat) \(|\b(o?fstream)\b")),
    ("truncate", re.compile(r"(\bftruncate|:: truncate) \(")),
    ("rename, copy, link", re.compile(r"(\bQFile :: (rename|copy|link)|:: (rename|renameat2?|link|linkat|symlink)|"
                                      r"\bSYS_renameat2)\b")),
    ("folders made", re.compile(r"\bmkpath\b|\bmkdir \(|\bMakeOwnFolders\b")),
    ("images and printers", re.compile(r"\b(QPdfWriter|setOutputFileName)\b|\. save \( (?!\))")),
    ("databases opened", re.compile(r"\bsetDatabaseName\b|\bsqlite3_open")),
    # A name removed: the file goes from whoever's folder it is in, a link as a link.
    ("removed", re.compile(r"\bQFile :: (remove|moveToTrash)\b|\b(unlink|unlinkat|rmdir) \(|\bremoveRecursively\b|"
                           r"\brmpath\b|\bQDir :: remove\b|\. remove \( \)|\bRemoveName \(")),
    # Files that platform/OpenFile.h makes, copies in and moves into place for its callers.
    ("made by platform", re.compile(r"\bDescriptor :: Create\b|\b(CopyInWithoutReplacing|MoveWithoutReplacing)\b")),
    # The files SQLite opens and deletes itself (the database's companions) through a VFS of ours.
    ("SQLite's own files", re.compile(r"\bx(Open|Delete)\b")),
]
# The writers that reach a file in the folder the judged walk holds.
PLACERS = re.compile(r"\b(WritePlace|OpenForWriting|ReplacementFile|WriteWholeFile|WriteImageFile|LockedFile)\b")
# A path given by the judgement, which whatever opens it walks again.
BY_PATH = re.compile(r"\bResolveWritePath\b")
# Follows links itself when it opens and when it commits.
SAVE_FILE = re.compile(r"\bQSaveFile\b")
WAYS = {"placed", "own", "none"}
# The judge's own files.
EXEMPT = {"src/platform/WritePath.h", "src/platform/WritePath.cpp"}


def strip(text):
    """The C++ tokens of the text, spaced, comments, literals and includes put aside (the number
    readers' tokenizer)."""
    code = "\n".join(l for l in text.split("\n") if not l.lstrip().startswith("#include"))
    return " ".join(check_number_readers.tokens(code))


def counts(source_dir):
    found = {}
    for root, _, files in os.walk(os.path.join(source_dir, "src")):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, source_dir)
            if rel in EXEMPT:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                raw = f.read()
            code = strip(raw)
            n = sum(len(pattern.findall(code)) for _, pattern in ROUTES)
            if n:
                found[rel] = (n, bool(PLACERS.search(code)), bool(BY_PATH.search(code)),
                              bool(SAVE_FILE.search(code)))
    return found


def Places(source_dir, path):
    """Whether the file reaches a file through the folder a judged walk holds."""
    try:
        with open(os.path.join(source_dir, path), encoding="utf-8", errors="replace") as f:
            return bool(PLACERS.search(strip(f.read())))
    except OSError:
        return False


def table(source_dir):
    rows, faults = {}, []
    with open(os.path.join(source_dir, "cmake", "WriteRoutes.txt"), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split(None, 3)
            if len(parts) < 4 or not parts[1].isdigit() or parts[2] not in WAYS:
                faults.append(f"cmake/WriteRoutes.txt:{number}: not 'PATH COUNT {'|'.join(sorted(WAYS))} REASON'")
                continue
            if parts[0] in rows:
                faults.append(f"cmake/WriteRoutes.txt:{number}: {parts[0]} has a line already")
            judge = re.match(r"in (src/\S+):", parts[3])
            rows[parts[0]] = (int(parts[1]), parts[2], judge.group(1) if judge else parts[0])
    return rows, faults


def main():
    source_dir = sys.argv[1]
    found = counts(source_dir)
    if "--list" in sys.argv:
        for path, (n, placed, _, _) in sorted(found.items()):
            print(f"{path} {n} {'placed' if placed else '?'}")
        return 0
    rows, faults = table(source_dir)
    for path, (n, placed, byPath, saveFile) in sorted(found.items()):
        if saveFile:
            faults.append(f"{path}: QSaveFile follows links itself when it opens and again when it commits, past any "
                          "judgement: write through platform::ReplacementFile (platform/ReplacementFile.h)")
        if byPath:
            faults.append(f"{path}: writes by a path after judging it (platform::ResolveWritePath gives a path that "
                          "whatever opens it walks again, past a link put on it since): reach the file with "
                          "platform::WritePlace, or write through a writer of platform/ that holds its folder")
        if path not in rows:
            faults.append(f"{path}: {n} routes to a file written, and no line in cmake/WriteRoutes.txt says how "
                          "they are reached")
            continue
        want, way, judge = rows[path]
        if want != n:
            faults.append(f"{path}: {n} routes to a file written, cmake/WriteRoutes.txt says {want}: give each new "
                          "one its way (platform/WritePath.h) and the line its count")
        if way == "placed" and not (placed if judge == path else Places(source_dir, judge)):
            faults.append(f"{path}: its line says its routes are placed, but {judge} reaches no file through "
                          "platform::WritePlace nor a writer of platform/ that does")
    for path in sorted(set(rows) - set(found)):
        faults.append(f"cmake/WriteRoutes.txt: {path} has no route to a file written (any more): remove its line")
    for fault in faults:
        print(fault)
    print(f"{len(found)} files of src/ with routes to a file written, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
