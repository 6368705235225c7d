#pragma once
// The text objects of a label page: a framed, word-wrapped text whose frame grows with the text
// when the layout asks for an automatic height. The kinds differ in their type, their text and
// their smallest size.
#include "platform/Canvas.h"
#include "report/labelview/LabelViewObject.h"

class CTextLabelObject : public CLabelViewObject {
 public:
  using CLabelViewObject::CLabelViewObject;

  void Draw(platform::Canvas& dc, int left, int top, int right, int bottom, bool forExport) override;
  double GetMinWidth() const override { return 1.0; }
  double GetMinHeight() const override { return 0.5; }
  // The layout rectangle, its bottom following the text when the layout sizes the height.
  void CalcRect(platform::Canvas& dc, QRect& rect) override;
  bool IsEmpty() override { return GetText().isEmpty(); }

  // The object's font with its height for the canvas: 16 times the font text's height on the
  // screen and printer mapping, or scaled from the canvas's resolution to the export
  // resolution for an image.
  platform::CanvasFont ScaledFont(const platform::Canvas& dc, bool forExport) const;
  // The frame and the text rectangle inside it for a rectangle r; the font must be selected.
  void CalcTextRects(platform::Canvas& dc, const QRect& r, QRect& frame, QRect& text);
  // The text broken at blanks into lines that fit the width (a longer word keeps its line).
  static QString WrapText(const platform::Canvas& dc, const QString& text, int width);
};
