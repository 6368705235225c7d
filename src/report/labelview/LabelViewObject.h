#pragma once
// One object of a label page (title, panel, statement, picture, barcode ...). It keeps no
// geometry of its own: position, size and flags live in the label's page layout record of its
// type, read and written on every access, so moving an object changes the label's layout.
#include <QImage>
#include <QRect>
#include <QString>

#include "platform/LogFont.h"

namespace platform {
class Canvas;
struct PrintPageMetrics;
}  // namespace platform

class CLabelPageLayout;
class CLabelViewBaseReportHandler;

class CLabelViewObject {
 public:
  CLabelViewObject(CLabelViewBaseReportHandler* handler, int type) : m_handler(handler), m_type(type) {}
  virtual ~CLabelViewObject() = default;
  CLabelViewObject(const CLabelViewObject&) = delete;
  CLabelViewObject& operator=(const CLabelViewObject&) = delete;

  // Draws the object into the rectangle (logical units of the canvas).
  virtual void Draw(platform::Canvas& dc, int left, int top, int right, int bottom, bool forExport) = 0;
  virtual double GetMinWidth() const { return 0.0; }
  virtual double GetMinHeight() const { return 0.0; }
  // The layout rectangle in logical units; unchanged without a page handler.
  virtual void CalcRect(platform::Canvas& dc, QRect& rect);
  virtual void SetWidth(double inches);
  virtual double GetWidth() const;
  virtual void SetHeight(double inches);
  virtual double GetHeight() const;
  virtual void Hook(int, int) {}
  virtual bool IsEmpty() = 0;
  virtual QString GetText() = 0;
  virtual bool IsValid() const { return true; }

  int GetObjectType() const { return m_type; }
  bool IsSelected() const { return m_selected != 0; }
  void SetSelected(bool on) { m_selected = on ? 1 : 0; }

  // The first layout record of the object's type in the handler's page, or null.
  CLabelPageLayout* GetLayout() const;
  double GetLeft() const;
  double GetTop() const;
  // A negative value is stored as 0.
  void SetLeft(double inches);
  void SetTop(double inches);
  void SetRect(double left, double top, double width, double height);
  void GetRect(double& left, double& top, double& width, double& height) const;
  // Writes left, top and the (virtual) width and height into the record in one step.
  void StoreGeometry();
  bool IsHidden() const;
  void SetHidden(int value);
  bool IsFrameHidden() const;
  void SetFrameHidden(int value);

  CLabelViewBaseReportHandler* GetPageHandler() const { return m_handler; }
  platform::PrintPageMetrics* GetPageMetrics() const;
  // The record's font text, else the preferences' font of the type.
  LOGFONT GetFont() const;
  // A white image of the pixel size with the object drawn over it.
  void RenderToBitmap(QImage& bitmap, int left, int top, int right, int bottom, bool forExport);

 private:
  CLabelViewBaseReportHandler* m_handler;
  int m_type;
  int m_selected = 0;
};
