#pragma once
// The sections of a grid's column header sized to their captions: a section narrower than its
// caption grows to it, as far as a caption may take (a longer one is cut at its end by the
// header, ElidingHeaderView.h).
//
//   windowbase::WidenSectionsToCaptions(*grid->header());        // after the columns are set
class QHeaderView;

namespace windowbase {

// A caption is never widened past this many pixels: a longer one ends in an ellipsis.
constexpr int kMostCaptionWidth = 260;

// The width that shows the section's caption whole in the header's font and style (its
// margins, the room of a sort indicator); 0 for a section without a caption.
int CaptionWidth(const QHeaderView& header, int logicalIndex);

// Each shown section of a width of its own (not one stretched over the room left or sized to
// its contents by the header) that is narrower than its caption grows to the caption's width,
// at most kMostCaptionWidth. True when a section grew.
bool WidenSectionsToCaptions(QHeaderView& header);

}  // namespace windowbase
