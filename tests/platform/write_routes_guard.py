#!/usr/bin/env python3
"""The write routes' test holds against the ways a file can be written by a path after its judgement.

write_routes_guard.py SOURCE_DIR: plants source files, each in a file of its own, in a source tree
of the test's own with a table of its routes (cmake/WriteRoutes.txt), and runs
cmake/check_write_routes.py on it: a file that writes by a path a judgement gave (ResolveWritePath,
then QFile, a PDF writer or an image's save by that path) fails even with its line in the table, so
does QSaveFile (which follows links when it opens and again when it commits), a route without a
line, a line whose count is off and a line that says "placed" of a file that reaches nothing
through a held folder; a file that writes through the writers that hold the folder passes.
"""
import os
import subprocess
import sys
import tempfile

# name: (C++ text, the table's line for it or None, the fault expected or None)
PLANTED = {
    "ByPathQFile": (
        "#include <QFile>\n#include \"platform/WritePath.h\"\n"
        "bool Write(const QString& p) {\n  QString to, why;\n  if (!platform::ResolveWritePath(p, to, why)) return false;\n"
        "  QFile f(to);\n  return f.open(QIODevice::WriteOnly);\n}\n",
        "1 placed judged, then opened by the path", "writes by a path after judging it"),
    "ByPathImage": (
        "#include <QImage>\n#include \"platform/WritePath.h\"\n"
        "bool Write(const QImage& i, const QString& p) {\n  QString to, why;\n"
        "  return platform::ResolveWritePath(p, to, why) && i.save(to, \"PNG\");\n}\n",
        "1 placed judged, then saved by the path", "writes by a path after judging it"),
    "ByPathPdf": (
        "#include <QPdfWriter>\n#include \"platform/WritePath.h\"\n"
        "void Write(const QString& p) {\n  QString to, why;\n  platform::ResolveWritePath(p, to, why);\n"
        "  QPdfWriter w(to);\n}\n",
        "1 placed judged, then written by the path", "writes by a path after judging it"),
    "SaveFile": (
        "#include <QSaveFile>\n#include \"platform/WritePath.h\"\n"
        "bool Write(const QString& p) {\n  platform::WritePlace place;\n  QString why;\n"
        "  if (!place.Reach(p, why)) return false;\n  QSaveFile f(place.Path());\n"
        "  return f.open(QIODevice::WriteOnly) && f.commit();\n}\n",
        "3 placed reached, then saved through QSaveFile", "QSaveFile follows links itself"),
    "Unlisted": (
        "#include <QFile>\nbool Write(QFile& f) { return f.open(QIODevice::Append); }\n",
        None, "no line in cmake/WriteRoutes.txt"),
    "Miscounted": (
        "#include <QFile>\n#include \"platform/WritePath.h\"\n"
        "bool Write(QFile& f, const QString& p) {\n  QString why;\n"
        "  return platform::OpenForWriting(f, p, QIODevice::WriteOnly, why) && f.open(QIODevice::Append);\n}\n",
        "1 placed one route counted of two", "cmake/WriteRoutes.txt says 1"),
    "NotPlaced": (
        "#include <QFile>\nbool Write(QFile& f) { return f.open(QIODevice::WriteOnly); }\n",
        "1 placed said placed, reaches nothing through a held folder", "reaches no file through"),
    # Written through the writers that hold the folder: no fault.
    "Placed": (
        "#include \"platform/ReplacementFile.h\"\n"
        "bool Write(const QString& p, const QByteArray& b) {\n  QString why;\n"
        "  platform::ReplacementFile f(p);\n  return f.Begin(why) && f.write(b) == b.size() && f.Commit(why) &&\n"
        "         platform::WriteWholeFile(p, b, why);\n}\n",
        "2 placed through the writers of platform/", None),
    # A path only named, in a file that writes nothing: no fault.
    "NamedOnly": (
        "#include \"platform/WritePath.h\"\n"
        "QString Name(const QString& p) {\n  QString to, why;\n"
        "  return platform::ResolveWritePath(p, to, why) ? to : p;\n}\n",
        None, None),
}


def main():
    source = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "src", "planted"))
        os.makedirs(os.path.join(root, "cmake"))
        lines = []
        for name, (text, line, _) in PLANTED.items():
            with open(os.path.join(root, "src", "planted", name + ".cpp"), "w", encoding="utf-8") as f:
                f.write(text)
            if line:
                lines.append(f"src/planted/{name}.cpp {line}")
        with open(os.path.join(root, "cmake", "WriteRoutes.txt"), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        run = subprocess.run([sys.executable, os.path.join(source, "cmake", "check_write_routes.py"), root],
                             capture_output=True, text=True)
        out = run.stdout.splitlines()
        if run.returncode != 1:
            failures.append(f"the check ended with status {run.returncode}, not 1: {run.stdout}{run.stderr}")
        for name, (_, _, fault) in PLANTED.items():
            said = [l for l in out if l.startswith(f"src/planted/{name}.cpp:")]
            if fault and not any(fault in l for l in said):
                failures.append(f"{name}: no fault \"{fault}\" (said: {said})")
            if not fault and said:
                failures.append(f"{name}: a fault where none is: {said}")
    for failure in failures:
        print(failure)
    print(f"{len(PLANTED)} planted files, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
