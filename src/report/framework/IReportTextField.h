#pragma once
// A text shown to the user that the print path reads and writes: the page edits of the print
// dialog, the dots of the page-count progress.
#include <QString>

namespace reportframework {

class IReportTextField {
 public:
  virtual ~IReportTextField() = default;
  virtual QString GetText() const = 0;
  virtual void SetText(const QString& text) = 0;
};

}  // namespace reportframework
