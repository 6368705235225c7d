#pragma once
// The report windows by the view class that names them (the class that also names a view's
// stored placement, and that FindViewOfClass looks for): the item documents' own windows, which
// their templates name (app/DocTemplate.h), and the windows the report commands open. A maker
// makes a new view; its frame maker puts it in a new frame of the kind the view needs (a plain
// child frame when none is given; a report frame adds its panes). The window program registers
// the views of the window libraries in its composition root, one line each; a class without a
// maker opens no window.
#include <QString>
#include <functional>
#include <map>
#include <vector>

class CChildFrame;
class CTARQDocument;
class QWidget;

namespace windowbase {

using ReportViewMaker = std::function<QWidget*()>;
// The new frame around a new view (which it takes).
using ReportFrameMaker = std::function<CChildFrame*(QWidget* view)>;

class ReportViewMakers {
 public:
  // Registers (or with an empty maker, removes) the maker of the class and its frame's.
  void Set(const QString& viewClass, ReportViewMaker maker, ReportFrameMaker frame = {});
  bool Has(const QString& viewClass) const { return m_makers.count(viewClass) != 0; }
  // The classes that have a maker, in their names' order.
  std::vector<QString> Classes() const;
  // A new view of the class (the caller owns it); null without a maker.
  QWidget* Make(const QString& viewClass) const;
  // A new window of the class on the document, not shown yet: the view, attached to the
  // document, in its frame. Null without a maker.
  CChildFrame* MakeWindow(const QString& viewClass, CTARQDocument& document) const;

 private:
  struct Makers {
    ReportViewMaker view;
    ReportFrameMaker frame;
  };
  std::map<QString, Makers> m_makers;
};

// The program's makers.
ReportViewMakers& GetReportViewMakers();

}  // namespace windowbase
