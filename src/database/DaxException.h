#pragma once
// The data-access layer's exception: an ordered list of message lines. The layer raises it
// for every failure; persistence functions catch it at their boundary and append its text
// to the caller's error text.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace daxLayer {

class CAPIException {
 public:
  explicit CAPIException(const QString& message);
  // A null detail gives one line; an empty (non-null) detail gives an empty second line.
  CAPIException(const QString& message, const QChar* detail);
  CAPIException(const QString& message, const QString& detailLine);
  // A run's stop is one (CDatabaseFailure), told apart where it is caught.
  virtual ~CAPIException() = default;
  CAPIException(const CAPIException&) = default;
  CAPIException& operator=(const CAPIException&) = default;

  const QStringList& Lines() const { return m_lines; }

  // Every line i (from 1) followed by a line feed and i tabs.
  QString GetMessageWString() const;
  // The same text as the program's narrow error text (QString inside; see DESIGN).
  QString GetMessageString() const;

 private:
  QStringList m_lines;
};

// A failure of the database that stops a whole run, not one item of it: a read the run needs
// that failed for any reason (NeedRead), or a database that failed under the run. Its one line
// (Line) says what could not be read and why. It is the layer's failure, so that every handler
// that rolls back on one rolls back on it too; the persistence boundaries let it through
// (RunPersist), and the run's own boundary catches it first, says the line once and ends with
// the status of a database failure.
class CDatabaseFailure : public CAPIException {
 public:
  explicit CDatabaseFailure(const QString& line) : CAPIException(line) {}
  QString Line() const { return Lines().value(0); }
};

// "dax " + operation + " : " [+ typeTag + " : " + column + " : "] + detail
QString MessageText(const QString& operation, const QString& detail = QString());
QString MessageText(const QString& operation, const QString& column, const QString& typeTag,
                    const QString& detail = QString());

// The detail line of a read of a field of a recordset (or of rows read like one) that finds no
// such column, or no current row.
QString ColumnNotFoundText(const QString& column);
QString NoCurrentRowText();

// Text of a status code. There is no system message table here, so it is always the code in
// "0x%X" form (upper-case hexadecimal, no leading zeros).
QString HResultText(int32_t hr);

}  // namespace daxLayer
