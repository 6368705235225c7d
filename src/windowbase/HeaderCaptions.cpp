/*
 * Measures header captions and widens sections too narrow for them. Sections only grow, so widths
 * that already suffice are left alone.
 */
#include "windowbase/HeaderCaptions.h"

#include <QHeaderView>
#include <algorithm>

namespace windowbase {

int CaptionWidth(const QHeaderView& header, int logicalIndex) {
  const QAbstractItemModel* model = header.model();
  if (!model || logicalIndex < 0 || logicalIndex >= header.count()) return 0;
  if (model->headerData(logicalIndex, header.orientation(), Qt::DisplayRole).toString().isEmpty()) return 0;
  return header.sectionSizeHint(logicalIndex);
}

bool WidenSectionsToCaptions(QHeaderView& header) {
  bool grew = false;
  for (int i = 0; i < header.count(); ++i) {
    if (header.isSectionHidden(i)) continue;
    const QHeaderView::ResizeMode mode = header.sectionResizeMode(i);
    if (mode != QHeaderView::Interactive && mode != QHeaderView::Fixed) continue;
    // The cap applies before the comparison: a caption needing 300 pixels takes a section of 120
    // to 260, while a section already at 280 stays as it is.
    const int wanted = std::min(CaptionWidth(header, i), kMostCaptionWidth);
    if (wanted <= header.sectionSize(i)) continue;
    header.resizeSection(i, wanted);
    grew = true;
  }
  return grew;
}

}  // namespace windowbase
