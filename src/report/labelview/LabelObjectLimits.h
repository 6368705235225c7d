#pragma once
// The limits, in inches, within which the keyboard moves and sizes the selected page object.

struct LabelObjectLimits {
  // The eight limits and the size are stored as given; the largest size is what is left of the
  // page right of (below) the object, and the absolute corner adds the page's origin.
  LabelObjectLimits(double minLeft, double minTop, double maxLeft, double maxTop, double pageWidth, double pageHeight,
                    double originX, double originY, double minWidthIn, double minHeightIn, double left, double top,
                    double widthIn, double heightIn)
      : minLeft(minLeft),
        maxLeft(maxLeft),
        minTop(minTop),
        maxTop(maxTop),
        minWidth(minWidthIn),
        maxWidth(pageWidth - left),
        minHeight(minHeightIn),
        maxHeight(pageHeight - top),
        absLeft(left + originX),
        absTop(top + originY),
        width(widthIn),
        height(heightIn) {}

  double minLeft;
  double maxLeft;
  double minTop;
  double maxTop;
  double minWidth;
  double maxWidth;
  double minHeight;
  double maxHeight;
  double absLeft;
  double absTop;
  double width;
  double height;
};
