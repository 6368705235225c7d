#pragma once
// The drawing of panel images that the program installs (label/PanelImages.h): each panel
// generated, rendered and copied at the asked resolution as the export and the additional
// reports write it.
#include "label/PanelImages.h"

namespace nutritionpanel {

class CPanelImages : public label::IPanelImages {
 public:
  bool WriteImageFile(CLabelInterface& labelObject, const QString& path, int pixelsPerInchX, int pixelsPerInchY,
                      QString& message, platform::ParkedFile& parked) override;
  bool BitmapFileBytes(CLabelInterface& labelObject, int pixelsPerInch, QByteArray& bytes) override;
};

}  // namespace nutritionpanel
