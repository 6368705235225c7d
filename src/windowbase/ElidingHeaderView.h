#pragma once
// A grid's column header whose captions a user can always read from their start: a caption that
// does not fit its section on one line is drawn cut at its end, behind an ellipsis ("User
// Co..."), whatever its alignment; a centred or right-aligned caption is never cut at its start.
// (The window kit's own header clips such a caption on both sides.)
//
//   auto* header = new windowbase::ElidingHeaderView(Qt::Horizontal, grid);
//   grid->setHeader(header);
#include <QHeaderView>

namespace windowbase {

class ElidingHeaderView : public QHeaderView {
  Q_OBJECT
 public:
  explicit ElidingHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

 protected:
  void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

 private:
  // The width the style leaves for the caption of a section of the option's state and the size.
  int LabelWidth(const QStyleOptionHeader& option, int sectionSize) const;
};

}  // namespace windowbase
