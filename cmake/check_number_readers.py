#!/usr/bin/env python3
"""The number readers' test: check_number_readers.py SOURCE_DIR BUILD_DIR

Text that a person or a file gives becomes a number or a date through the readers of util/ alone
(util/NumberText.h: TextToDouble, ParseQuantityText, ParseQuantity; util/KeyText.h: ReadKeyText,
ReadWholeNumberText; util/DateText.h: ReadDateText), so that every reader of the same input reads
it by one rule. This test holds src/ to that in two ways.

1. Every spelling, file by file. Every file of src/ but the readers' own is read as C++ tokens
   (comments and string literals put aside, a statement over many lines as one): each token that
   names a conversion of text (the C library's atof, strtod, strtol, sscanf ..., the C++ library's
   stoi, from_chars ..., the program's leading-digits readers cnum::Atof ..., Qt's toDouble, toInt
   ... of any object, QDate::fromString, QLocale::toDate ..., value<int> and qvariant_cast) counts,
   whatever stands before it: "*out = list.value(i).toDouble()", "match.captured(1).toInt()", a
   call split over lines, a pointer to the member, a macro's body. A file whose count is not the
   one cmake/NumberReaders.txt gives it (0 when it is not listed) fails. A listed conversion is of
   no one's text (a stored value, a QVariant of a model, a number the program wrote itself), and
   its line says so.

2. Every call, unit by unit. The compiled objects of src/ (the build's, as compile_commands.json
   names them) are read for the conversions of Qt and of the C and C++ libraries that they call,
   whatever the code that led there. Stream extraction into a number (QTextStream >> int,
   std::istream >> double), which spells no name, fails wherever it is; every other conversion a
   unit calls must be spelled by one of its files (or by a header of src/, whose inline code every
   unit may hold), so a conversion that no spelling shows (a helper template, a macro from
   elsewhere) fails too.

What it cannot see: a conversion written out by hand, digit by digit. Such code is refused in
review, not here.
"""
import json
import os
import re
import shlex
import subprocess
import sys

# The readers' own files, where the conversions live.
READERS = {
    "src/util/NumberText.h", "src/util/NumberText.cpp", "src/util/KeyText.h", "src/util/KeyText.cpp",
    "src/util/CNumbers.h", "src/util/CNumbers.cpp", "src/util/DateText.h", "src/util/DateText.cpp",
    "src/platform/WholeNumber.h", "src/platform/WholeNumber.cpp",
}

# The names of the conversions, by kind: a whole number, a decimal one, a scan, a date, a QVariant's.
WHOLE = {"atoi", "atol", "atoll", "strtol", "strtoul", "strtoll", "strtoull", "strtoimax", "strtoumax",
         "strtol_l", "strtoul_l", "strtoll_l", "strtoull_l", "wcstol", "wcstoul", "wcstoll", "wcstoull",
         "stoi", "stol", "stoll", "stoul", "stoull", "Atoi", "StrToLong", "StrToInt64", "ScanInts",
         "ReadLeadingInt", "toInt", "toUInt", "toLong", "toULong", "toLongLong", "toULongLong", "toShort",
         "toUShort", "qEnvironmentVariableIntValue"}
DECIMAL = {"atof", "strtod", "strtof", "strtold", "strtod_l", "strtof_l", "strtold_l", "wcstod", "wcstof",
           "wcstold", "stod", "stof", "stold", "Atof", "toDouble", "toFloat", "toReal"}
SCAN = {"sscanf", "scanf", "fscanf", "vsscanf", "vscanf", "vfscanf", "swscanf", "wscanf", "from_chars"}
DATE = {"fromString", "toDate", "toDateTime", "toTime", "strptime", "get_time"}
OTHER = {"qvariant_cast", "fromJson"}
NAMES = WHOLE | DECIMAL | SCAN | DATE | OTHER
ARITHMETIC = {"int", "double", "float", "long", "short", "unsigned", "signed", "char", "qint64", "quint64", "qint32",
              "quint32", "qint16", "quint16", "qint8", "quint8", "qlonglong", "qulonglong", "uint", "ushort", "ulong",
              "uchar", "qreal", "qsizetype", "qptrdiff", "qintptr", "quintptr", "int64_t", "uint64_t", "int32_t",
              "uint32_t", "int16_t", "uint16_t", "int8_t", "uint8_t", "intmax_t", "uintmax_t", "intptr_t",
              "uintptr_t", "size_t", "ssize_t", "ptrdiff_t"}

# The conversions a compiled unit calls, by kind (demangled names of undefined symbols).
SYMBOL_KINDS = [
    ("stream", re.compile(r"((?:basic_istream<.*>|\bw?istream)::operator>>\((?:bool|short|unsigned short|int|"
                          r"unsigned int|long|unsigned long|long long|unsigned long long|float|double|long double)&\)"
                          r"|(?:basic_istream<.*>|\bw?istream)::_M_extract<|num_get<"
                          r"|QTextStream::operator>>\((?:short|unsigned short|int|unsigned int|long|unsigned long|"
                          r"long long|unsigned long long|qlonglong|qulonglong|float|double)&\))")),
    ("whole", re.compile(r"(QString::toIntegral_helper|(QString|QStringView|QByteArray|QByteArrayView|QLocale)::"
                         r"to(U?Int|U?Long|U?LongLong|U?Short)\(|^(__isoc23_)?(strto|wcsto)(l|ul|ll|ull|imax|umax)"
                         r"(_l)?$|^ato(i|l|ll)$|^qEnvironmentVariableIntValue\()")),
    ("decimal", re.compile(r"((QString|QStringView|QByteArray|QByteArrayView|QLocale)::to(Double|Float)\("
                           r"|^(strto|wcsto)(d|f|ld)(_l)?$|^atof$|from_chars\(.*(double|float)&)")),
    ("scan", re.compile(r"^(__isoc99_|__isoc23_)?v?(s|f|sw)?w?scanf$")),
    ("date", re.compile(r"(QDate::fromString|QDateTime::fromString|QTime::fromString|QLocale::to(Date|DateTime|"
                        r"Time)\(|^strptime$)")),
]
# The names whose spelling stands for a kind a unit calls.
KIND_NAMES = {"whole": WHOLE | {"qvariant_cast"}, "decimal": DECIMAL | {"qvariant_cast"},
              "scan": SCAN, "date": DATE, "stream": set()}


def tokens(text):
    """The identifiers and punctuation of C++ text, comments and literals put aside."""
    out = []
    i, n = 0, len(text)
    ident = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif c == '"' or c == "'":
            # A raw string: R"delim( ... )delim", after its prefix.
            if c == '"' and i > 0 and text[i - 1] == "R":
                m = re.match(r'"([^(\s]*)\(', text[i:])
                if m:
                    end = text.find(")" + m.group(1) + '"', i)
                    i = n if end < 0 else end + len(m.group(1)) + 2
                    continue
            # A digit separator (1'000) is no literal.
            if c == "'" and i > 0 and text[i - 1].isdigit() and i + 1 < n and text[i + 1].isalnum():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        elif c.isalpha() or c == "_":
            m = ident.match(text, i)
            out.append(m.group(0))
            i = m.end()
        elif text.startswith("::", i):
            out.append("::")
            i += 2
        elif not c.isspace():
            out.append(c)
            i += 1
        elif c.isdigit():
            m = re.match(r"[0-9A-Za-z_.']+", text[i:])
            i += len(m.group(0))
        else:
            i += 1
    return out


# A macro's definition, its continued lines included.
MACRO = re.compile(r"^[ \t]*#[ \t]*define\b(?:[^\n]*\\\n)*[^\n]*", re.MULTILINE)


def arithmetic_argument(words, k):
    """The arithmetic type named as the template argument that opens at words[k] ("<"), a namespace
    before it passed over (value<std::int64_t>); None for any other argument."""
    j = k + 1
    while j + 1 < len(words) and words[j + 1] == "::":
        j += 2
    return words[j] if j < len(words) and words[j] in ARITHMETIC else None


def count_words(words, found, anywhere):
    for k, word in enumerate(words):
        name = None
        # A call (whatever stands before it, on any line, its template arguments given or not) or a
        # qualified name (a pointer to the member, a using-declaration); a variable of the same
        # name ("toDate") is none. In a macro's body every mention counts: an alias
        # ("#define AS_NUMBER toInt") spells the conversion wherever the macro stands.
        if word in NAMES and (anywhere or (k + 1 < len(words) and words[k + 1] in ("(", "<"))
                              or (k > 0 and words[k - 1] == "::")):
            name = word
        elif word == "value" and k + 1 < len(words) and words[k + 1] == "<" and arithmetic_argument(words, k + 1):
            name = "value<" + arithmetic_argument(words, k + 1) + ">"
        if name:
            found[name] = found.get(name, 0) + 1


def spelled(path):
    """The conversions a file spells: {name: count}."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    found = {}
    # The macros' definitions first, each counted as a whole, then the rest of the file.
    for macro in MACRO.finditer(text):
        count_words(tokens(macro.group(0)), found, True)
    count_words(tokens(MACRO.sub("", text)), found, False)
    return found


def kinds_of(names):
    kinds = set()
    for name in set(names):
        for kind, kind_names in KIND_NAMES.items():
            if name in kind_names or (name.startswith("value<") and kind in ("whole", "decimal")):
                kinds.add(kind)
    return kinds


def read_allowed(path):
    allowed = {}
    faults = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if re.match(r"^\s*(#|$)", line):
                continue
            m = re.match(r"^(\S+)\s+([0-9]+)\s+\S", line)
            if not m:
                faults.append('cmake/NumberReaders.txt: "%s" is not "path count reason"' % line.rstrip())
                continue
            if m.group(1) in allowed:
                faults.append("cmake/NumberReaders.txt: %s is listed twice" % m.group(1))
            allowed[m.group(1)] = int(m.group(2))
    return allowed, faults


def objects(source, build):
    """(object path, the src/ files it was compiled from) of each compiled file of src/."""
    database = os.path.join(build, "compile_commands.json")
    if not os.path.exists(database):
        return None
    with open(database) as f:
        entries = json.load(f)
    found = []
    for entry in entries:
        file = entry["file"]
        args = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
        if "-o" not in args:
            continue
        obj = os.path.join(entry["directory"], args[args.index("-o") + 1])
        relative = os.path.relpath(file, source)
        if relative.startswith("src" + os.sep):
            found.append((obj, [relative]))
            continue
        build_relative = os.path.relpath(file, build)
        if not build_relative.startswith("src" + os.sep):
            continue
        if re.search(r"_units/unit_[0-9]+\.cpp$", file):
            with open(file) as f:
                found.append((obj, re.findall(r'#include "(src/[^"]+)"', f.read())))
        else:
            found.append((obj, []))  # generated (moc): spells nothing
    return found


def called_kinds(obj):
    result = subprocess.run(["nm", "-u", "-C", obj], capture_output=True, text=True)
    if result.returncode != 0:
        return None
    calls = {}
    for line in result.stdout.splitlines():
        symbol = line.strip()
        if symbol.startswith("U "):
            symbol = symbol[2:].strip()
        for kind, pattern in SYMBOL_KINDS:
            if pattern.search(symbol):
                calls.setdefault(kind, []).append(symbol)
    return calls


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: check_number_readers.py SOURCE_DIR BUILD_DIR")
    source, build = (os.path.abspath(p) for p in sys.argv[1:3])
    allowed, faults = read_allowed(os.path.join(source, "cmake", "NumberReaders.txt"))

    files = []
    for root, _, names in os.walk(os.path.join(source, "src")):
        for name in names:
            if name.endswith((".h", ".cpp")):
                files.append(os.path.relpath(os.path.join(root, name), source))
    files.sort()
    spellings = {}
    justified = {}
    for file in files:
        if file in READERS:
            continue
        found = spelled(os.path.join(source, file))
        if found:
            spellings[file] = found
            justified[file] = set(found)
        count = sum(found.values())
        if count != allowed.get(file, 0):
            shown = ", ".join("%s x%d" % (name, n) if n > 1 else name for name, n in sorted(found.items()))
            if file not in allowed:
                faults.append("%s: %d conversion(s) of text into a number or a date outside the readers of util/ "
                              "(%s). Read the text through them, or list the file in cmake/NumberReaders.txt with "
                              "the reason when it is no one's text." % (file, count, shown))
            else:
                faults.append("%s: %d conversion(s) of text where cmake/NumberReaders.txt allows %d (%s). Read a "
                              "new one through the readers of util/, or change the count with the reason."
                              % (file, count, allowed[file], shown))
    for path in allowed:
        if path not in spellings:
            faults.append("cmake/NumberReaders.txt: %s holds no conversion any more: take its line out" % path)

    header_kinds = set()
    for file, names in justified.items():
        if file.endswith(".h"):
            header_kinds |= kinds_of(names)
    compiled = objects(source, build)
    if compiled is None:
        faults.append("%s/compile_commands.json is missing: build the project first" % build)
        compiled = []
    checked = 0
    for obj, sources in compiled:
        if not os.path.exists(obj):
            faults.append("%s is not built: build the project first" % os.path.relpath(obj, build))
            continue
        calls = called_kinds(obj)
        if calls is None:
            faults.append("nm cannot read %s" % obj)
            continue
        checked += 1
        if any(s in READERS for s in sources):
            for kind in ("whole", "decimal", "scan", "date"):
                calls.pop(kind, None)
        mine = set(header_kinds)
        for s in sources:
            mine |= kinds_of(justified.get(s, set()))
        for kind, symbols in sorted(calls.items()):
            if kind in mine:
                continue
            where = ", ".join(sources) if sources else os.path.relpath(obj, build)
            if kind == "stream":
                why = "reads a number out of a text stream"
            else:
                why = "converts text into a number or a date through a call that none of its files spells"
            faults.append("%s %s (%s). Read the text through the readers of util/."
                          % (where, why, "; ".join(sorted(set(symbols)))))
    if faults:
        sys.exit("%d fault(s) of the number readers' rule:\n  %s" % (len(faults), "\n  ".join(faults)))
    print("Text becomes a number or a date through the readers alone in %d files and %d compiled units."
          % (len(files), checked))


if __name__ == "__main__":
    main()
