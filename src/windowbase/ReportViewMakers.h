#pragma once
// The report windows that the report commands open, by the view class that names them (the
// class that also names a view's stored placement, and that FindViewOfClass looks for). A maker
// makes a new view; the caller puts it in a frame over its document. The window program
// registers the views of the window libraries in its composition root; a class without a maker
// opens no window.
#include <QString>
#include <functional>
#include <map>

class QWidget;

namespace windowbase {

using ReportViewMaker = std::function<QWidget*()>;

class ReportViewMakers {
 public:
  // Registers (or with an empty maker, removes) the maker of the class.
  void Set(const QString& viewClass, ReportViewMaker maker);
  bool Has(const QString& viewClass) const { return m_makers.count(viewClass) != 0; }
  // A new view of the class (the caller owns it); null without a maker.
  QWidget* Make(const QString& viewClass) const;

 private:
  std::map<QString, ReportViewMaker> m_makers;
};

// The program's makers.
ReportViewMakers& GetReportViewMakers();

}  // namespace windowbase
