/*
 * Loads the picture file that a preference names for the object's type, and passes drawing and
 * size questions to m_picture.
 */
#include "report/labelview/GenericLabelBitmap.h"

#include "settings/Preferences.h"
#include "settings/Product.h"

CGenericLabelBitmap::CGenericLabelBitmap(CLabelViewBaseReportHandler* handler, int type)
    : CLabelBitmap(handler, type), m_picture(std::make_unique<CTARQBitmap>()) {}

void CGenericLabelBitmap::Draw(platform::Canvas& dc, int left, int top, int right, int bottom, bool) {
  m_picture->Draw(dc, QRect(left, top, right - left, bottom - top));
}

void CGenericLabelBitmap::LoadImage(platform::Canvas&) {
  const QString path = util::Preferences().GetLabelBitmapPath(GetObjectType());
  if (path == m_fileName) return;
  // The name is stored only after a successful load, so a path that failed is tried again on the
  // next call. An empty preference leaves the present picture in place.
  if (!path.isEmpty() && m_picture->Load(path)) m_fileName = path;
}

void CGenericLabelBitmap::GetImageSizeInches(platform::Canvas& dc, double& width, double& height) {
  if (!m_picture->IsLoaded()) return;
  const QSizeF size = m_picture->GetSizeInches(dc);
  width = size.width();
  height = size.height();
}
