#pragma once
// A picture object of a label page (types 6 and 7), showing the file that the BitmaPath1 or
// BitmaPath2 preference names. It keeps its last good picture when the preference later names
// a file that cannot be loaded.
#include <QSizeF>
#include <memory>

#include "app/TARQBitmap.h"
#include "report/labelview/LabelBitmap.h"

class CGenericLabelBitmap : public CLabelBitmap {
 public:
  CGenericLabelBitmap(CLabelViewBaseReportHandler* handler, int type);

  void Draw(platform::Canvas& dc, int left, int top, int right, int bottom, bool forExport) override;
  bool IsEmpty() override { return m_fileName.isEmpty(); }
  // Loads the file of the preference unless it is the one loaded already.
  void LoadImage(platform::Canvas& dc);
  // The picture's own size in inches on the canvas; leaves both values without a picture.
  void GetImageSizeInches(platform::Canvas& dc, double& width, double& height);
  QString GetFileName() const { return m_fileName; }

 private:
  QString m_fileName;
  std::unique_ptr<CTARQBitmap> m_picture;
};

// The picture object of type 6 (BitmaPath1).
class CLabelBitmap1 : public CGenericLabelBitmap {
 public:
  explicit CLabelBitmap1(CLabelViewBaseReportHandler* handler) : CGenericLabelBitmap(handler, 6) {}
};

// The picture object of type 7 (BitmaPath2).
class CLabelBitmap2 : public CGenericLabelBitmap {
 public:
  explicit CLabelBitmap2(CLabelViewBaseReportHandler* handler) : CGenericLabelBitmap(handler, 7) {}
};
