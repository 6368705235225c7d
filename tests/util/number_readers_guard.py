#!/usr/bin/env python3
"""The number readers' test holds against every way of writing a conversion of text.

number_readers_guard.py SOURCE_DIR: plants conversions of text, each in a file of its own, in a
source tree of the test's own, with a compiled unit for each that must be seen by its calls
(stream extraction), and runs cmake/check_number_readers.py on it: every planted conversion is
named, and what only looks like one (a comment, a text, a variable of the name) is not.
"""
import json
import os
import shlex
import subprocess
import sys
import tempfile

# name: (C++ text, whether the test compiles it for the check of the compiled units)
PLANTED = {
    "Assigned": ("#include <QString>\nvoid Read(const QString& t, double* out) {\n  *out = t.toDouble();\n}\n", False),
    "ListValue": ("#include <QStringList>\ndouble Read(const QStringList& l, int i) { return l.value(i).toDouble(); }\n",
                  False),
    "Captured": ("#include <QRegularExpression>\nint Read(const QRegularExpressionMatch& m) {\n"
                 "  return m.captured(1).toInt();\n}\n", False),
    "SplitCall": ("#include <QString>\nint Read(const QString& t) {\n  return t\n      .toInt\n      (nullptr);\n}\n",
                  False),
    "MemberPointer": ("#include <QString>\nauto kRead = &QString::toLongLong;\n", False),
    "Macro": ("#include <QString>\n#define READ(text) (text).toUInt()\nunsigned Read(const QString& t) { return READ(t); }\n",
              False),
    "Standard": ("#include <string>\nint Read(const std::string& t) { return std::stoi(t); }\n", False),
    "FromChars": ("#include <charconv>\nint Read(const char* t) {\n  int v = 0;\n  std::from_chars(t, t + 2, v);\n"
                  "  return v;\n}\n", False),
    "Locale": ("#include <QLocale>\ndouble Read(const QString& t) { return QLocale().toDouble(t); }\n", False),
    "Scan": ("#include <cstdio>\nint Read(const char* t) {\n  int v = 0;\n  sscanf(t, \"%d\", &v);\n  return v;\n}\n",
             False),
    "Date": ("#include <QDate>\nQDate Read(const QString& t) { return QDate::fromString(t, u\"M/d/yy\"); }\n", False),
    "Variant": ("#include <QVariant>\nint Read(const QString& t) { return QVariant(t).value<int>(); }\n", False),
    "Variant2": ("#include <QVariant>\nint Read(const QVariant& v) { return qvariant_cast<int>(v); }\n", False),
    "Real": ("#include <QVariant>\ndouble Read(const QString& t) { return QVariant(t).toReal(); }\n", False),
    "SizeType": ("#include <QVariant>\nqsizetype Read(const QVariant& v) { return v.value<qsizetype>(); }\n", False),
    "StdInt64": ("#include <QVariant>\n#include <cstdint>\nstd::int64_t Read(const QVariant& v) {\n"
                 "  return v.value<std::int64_t>();\n}\n", False),
    "Int8": ("#include <QVariant>\nqint8 Read(const QVariant& v) { return v.value<qint8>(); }\n", False),
    "Environment": ("#include <QtGlobal>\nint Read() { return qEnvironmentVariableIntValue(\"COLUMNS\"); }\n", False),
    # A file listed for one conversion of no one's text that spells another through an alias.
    "ListedAlias": ("#include <QString>\n#define AS_NUMBER toDouble\nint Stored(const QString& t) { return t.toInt(); }\n"
                    "double Read(const QString& t) { return t.AS_NUMBER(); }\n", False),
    # Streams spell no conversion: only the compiled unit shows them.
    "TextStream": ("#include <QTextStream>\nint Read(QTextStream& in) {\n  int v = 0;\n  in >> v;\n  return v;\n}\n",
                   True),
    "StringStream": ("#include <sstream>\ndouble Read(const std::string& t) {\n  std::istringstream in(t);\n"
                     "  double v = 0;\n  in >> v;\n  return v;\n}\n", True),
}
# What only looks like a conversion.
UNSEEN = {
    "Commented": ("#include <QString>\n// text.toInt() in a comment\n/* atof(\"1\") */\nQString Text() {\n"
                  "  return QStringLiteral(\"toDouble(x) and R\\\"(x)\\\"\");\n}\n"
                  "const char* kRaw = R\"(strtol(\"1\"))\";\n", True),
    "Named": ("#include <QString>\nint Day(int toDate, int fromString) { return toDate + fromString; }\n"
              "int Shift(int v) { return v >> 2; }\n", True),
}


def main():
    source = os.path.abspath(sys.argv[1])
    checker = os.path.join(source, "cmake", "check_number_readers.py")
    flags = subprocess.run(["pkg-config", "--cflags", "Qt6Core"], capture_output=True, text=True,
                           check=True).stdout.split()
    with tempfile.TemporaryDirectory() as tree:
        build = os.path.join(tree, "build")
        os.makedirs(os.path.join(tree, "cmake"))
        os.makedirs(os.path.join(tree, "src", "planted"))
        os.makedirs(os.path.join(build, "src", "planted"))
        with open(os.path.join(tree, "cmake", "NumberReaders.txt"), "w") as f:
            f.write("# Nothing allowed but the one conversion of ListedAlias.\n"
                    "src/planted/ListedAlias.cpp 1 a stored value\n")
        entries = []
        for name, (text, compiled) in {**PLANTED, **UNSEEN}.items():
            path = os.path.join(tree, "src", "planted", name + ".cpp")
            with open(path, "w") as f:
                f.write(text)
            if not compiled:
                continue
            obj = "src/planted/%s.cpp.o" % name
            command = ["c++", "-std=c++20", "-O1", "-fPIC"] + flags + ["-o", obj, "-c", path]
            result = subprocess.run(command, cwd=build, capture_output=True, text=True)
            if result.returncode != 0:
                sys.exit("cannot compile %s:\n%s" % (name, result.stderr))
            entries.append({"directory": build, "command": shlex.join(command), "file": path})
        with open(os.path.join(build, "compile_commands.json"), "w") as f:
            json.dump(entries, f)
        result = subprocess.run([sys.executable, checker, tree, build], capture_output=True, text=True)
    output = result.stdout + result.stderr
    faults = []
    if result.returncode == 0:
        faults.append("the check passed a tree of planted conversions")
    for name in PLANTED:
        if "src/planted/%s.cpp" % name not in output:
            faults.append("%s was not seen" % name)
    for name in ("TextStream", "StringStream"):
        if "src/planted/%s.cpp reads a number out of a text stream" % name not in output:
            faults.append("%s was not seen as a stream's extraction" % name)
    for name in UNSEEN:
        if "src/planted/%s.cpp" % name in output:
            faults.append("%s was taken for a conversion" % name)
    if faults:
        sys.exit("\n".join(faults) + "\n--- the check said:\n" + output)
    print("Every planted conversion was named (%d), and nothing else." % len(PLANTED))


if __name__ == "__main__":
    main()
