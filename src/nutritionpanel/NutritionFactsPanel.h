#pragma once
// A label's nutrition facts panel as the rest of the program holds it: generated once for a
// label (metrics, element tree, the format's generator, build), rendered into a 1-bit bitmap at
// 720 pixels per inch, and afterwards drawn as vectors or copied into a bitmap of any pixel
// size for an image file.
#include <QImage>
#include <QRect>
#include <memory>

#include "nutritionpanel/CompositeElement.h"
#include "nutritionpanel/CompositeLabel.h"

class CLabelInterface;

namespace nutritionpanel {

// A rendered 1-bit bitmap and the extent of its content in panel units.
class CLabelBitmapDisplayObject {
 public:
  virtual ~CLabelBitmapDisplayObject() = default;
  // The content's rectangle in panel units.
  virtual ElementRect GetExtent(platform::Canvas& dc) { return {}; }
  virtual void Draw(platform::Canvas& dc, QPoint origin) {}
  virtual void DrawFrame(platform::Canvas& dc, int left, int top, int right, int bottom) {}

  // Renders the content into the bitmap: two panel units per pixel, 720 pixels per inch, black
  // on white.
  void Render(bool withFrame);
  int GetExtentWidth() const { return m_extentWidth; }
  int GetExtentHeight() const { return m_extentHeight; }
  const QImage& GetBitmap() const { return m_bitmap; }
  QSize GetBitmapSize() const { return m_bitmap.isNull() ? QSize(0, 0) : m_bitmap.size(); }
  // A 1-bit copy of the bitmap at the pixel size (truncated); black pixels survive a shrink.
  QImage CopyToBitmap(double width, double height) const;
  // A 1-bit image of the pixel size (truncated) holding the bitmap at its own proportions: scaled
  // by one factor until it meets the right or the bottom edge, at the top left, the rest white.
  // Stretched into a rectangle of other proportions, the type and rules would be squeezed.
  QImage CopyToFittedBitmap(double width, double height) const;
  // The whole bitmap stretched onto the rectangle (logical units of the canvas).
  void StretchDraw(platform::Canvas& dc, const QRect& rect, platform::Canvas::StretchMode mode) const;
  // Draws the content into the rectangle: directly as vectors from its top-left corner (with the
  // frame when asked), else by stretching the rendered bitmap, smoothed.
  void Display(platform::Canvas& dc, const QRect& rect, bool drawDirectly, bool withFrame);

  static constexpr int kPixelsPerInch = 720;

 private:
  QImage m_bitmap;
  int m_extentWidth = -1;
  int m_extentHeight = -1;
};

class CNutritionFactsPanel : public CLabelBitmapDisplayObject {
 public:
  // Builds the panel of the label on the canvas (a screen-like metrics canvas when none is
  // given) at the zoom and renders it with its frame. 1 on success; 0 when the label has no
  // option or no format, leaving neither root nor generator.
  int GenerateLabel(platform::Canvas* dc, CLabelInterface& label, double zoom);
  // True when GenerateLabel would find what it needs (an option and a format) for the label,
  // without laying out or drawing anything.
  static bool CanGenerate(CLabelInterface& label);

  // The image an image file holds of the panel at the resolution (pixels per inch). A label the
  // program sizes gets the panel at its own size: the size it computed is the label's. A stored
  // size keeps its width and height, the panel fitted into it (CopyToFittedBitmap). scale
  // receives the panel's size in the image against its own: 1 at its own size, below 1 where a
  // stored size too small shrank it, and its type with it.
  QImage CopyForImageFile(int pixelsPerInchX, int pixelsPerInchY, double& scale) const;

  ElementRect GetExtent(platform::Canvas& dc) override;
  void Draw(platform::Canvas& dc, QPoint origin) override;
  // The frame around the panel, with the side box's own frame at the top or bottom right.
  void DrawFrame(platform::Canvas& dc, int left, int top, int right, int bottom) override;

  // Display with the panel's draw-directly flag, framed.
  void DisplayInRect(platform::Canvas& dc, const QRect& rect) { Display(dc, rect, m_drawDirectly, true); }
  void SetDrawDirectly(bool on) { m_drawDirectly = on; }
  bool GetDrawDirectly() const { return m_drawDirectly; }
  CElement* GetRoot() const { return m_root.get(); }
  CCompositeLabel* GetGenerator() const { return m_generator.get(); }

 private:
  bool m_drawDirectly = false;
  CLabelInterface* m_label = nullptr;
  std::unique_ptr<CCompositeLabel> m_generator;
  std::unique_ptr<CElement> m_root;
};

}  // namespace nutritionpanel
