#pragma once
// The text qualifier of delimited files: how a qualified field is found in a row and how its text
// comes back. A qualified field is the qualifier, the text with every qualifier in it doubled,
// and the qualifier again; the import row reader and every field set from an import row's text
// read it by these two functions, so the two never disagree.
//
// The plain-text exports of reports and views quote otherwise: a cell holding the delimiter is put
// in double quotes, and quotes inside it are written as they are (the files that the program
// writes have always done so, and readers of them expect it).
#include <QChar>
#include <QString>
#include <QStringView>

namespace util {

// The text without its qualifiers: a qualifier that opens the text is dropped on its own, then
// each doubled qualifier becomes one, whatever follows it, and every other single qualifier is
// dropped. So "" gives the empty text, and a field written qualified comes back as it was. An
// empty qualifier, or a text without one, leaves the text as it is.
QString UnqualifyText(QStringView text, QStringView qualifier);

// Where the qualified field that opens the text ends: the index just after its closing
// qualifier, or -1 when the text does not begin with the qualifier or the field is not closed
// in it. A doubled qualifier inside the field is part of its text, never its end.
qsizetype QualifiedFieldEnd(QStringView text, QChar qualifier);

// One field of a report's plain text: the text, in double quotes when it holds the delimiter,
// then the delimiter when followedByDelimiter is set, else CR LF.
QString FormatDelimitedField(const QString& text, QChar delimiter, bool followedByDelimiter);

}  // namespace util
