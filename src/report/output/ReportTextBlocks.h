#pragma once
// What the plain texts of the report sections share. A block starts with its title line and
// ends with its closing line ends; every line ends with CR LF; numbers are written in the C
// locale with the decimals asked for, trailing zeros kept, a value without data (negative) as
// an empty text.
#include <QChar>
#include <QString>

class CDocumentReportHandler;
class CLongVector;

namespace reportframework {
class IReportGrid;
}

namespace reportoutput {

inline const QString kLineEnd = QStringLiteral("\r\n");

// The value by FormatNumberText, zeros kept; decimals -1: the NumberOfDecimals preference.
QString NumberText(double value, int decimals = -1);

// The title, the text (which may hold line breaks of its own) and two line ends: after a text
// without a line end of its own, one empty line.
QString TextBlock(const QString& title, const QString& text);

// The title, then a line per group of the keys with its name, then two empty lines. The groups
// are read over a connection of the application: without one the error is shown and the line
// "Failed to load groups." stands for them; a group whose read fails is shown and listed as
// "Error Loading Group Info with id:<key>". Allergen groups are left out.
QString GroupsBlock(const QString& title, const CLongVector& groupKeys);

// The title, the header line of the columns of the owner's section of the id, the rows of the
// grid as shown, cells joined by the separator, and two empty lines.
QString GridBlock(CDocumentReportHandler* owner, int sectionId, reportframework::IReportGrid* grid,
                  const QString& title, QChar separator);

}  // namespace reportoutput
