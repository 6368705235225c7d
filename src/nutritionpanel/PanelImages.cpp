#include "nutritionpanel/PanelImages.h"

#include <QBuffer>
#include <QImage>

#include "label/LabelInterface.h"
#include "nutritionpanel/NutritionFactsPanel.h"
#include "nutritionpanel/PanelImageFile.h"
#include "platform/MonoBitmap.h"

namespace nutritionpanel {

bool CPanelImages::WriteImageFile(CLabelInterface& labelObject, const QString& path, int pixelsPerInchX,
                                  int pixelsPerInchY, QString& message, platform::ParkedFile& parked) {
  message.clear();
  if (!CNutritionFactsPanel::CanGenerate(labelObject)) {
    message = label::kPanelGenerateFailed + label::kPanelNotExported + path;
    return false;
  }
  // The row names the image in the folder the run was told to write into: a missing folder is
  // made (with the folders above it) before the panel is drawn, so that the row is true. One
  // that cannot be made is the folder failure, and no panel is drawn in vain.
  QString refused;
  if (!MakePanelFolder(path, refused)) {
    message = label::kPanelSaveFailed + (refused.isEmpty() ? label::kPanelFolderMissing : refused + QLatin1Char(' ')) +
              label::kPanelNotExported + path;
    return false;
  }
  CNutritionFactsPanel panel;
  if (!panel.GenerateLabel(nullptr, labelObject, 1.0)) {
    message = label::kPanelGenerateFailed + label::kPanelNotExported + path;
    return false;
  }
  double scale = 1.0;
  const QImage image = panel.CopyForImageFile(pixelsPerInchX, pixelsPerInchY, scale);
  if (!SavePanelImageFile(image, path, pixelsPerInchX, pixelsPerInchY, message, &parked)) return false;
  // Type shrunk below its printed size is worth a line: the file holds it all the same.
  if (scale < 1.0) message = PanelShrunkWarning(scale, labelObject.GetLayoutWidth(), labelObject.GetLayoutHeight());
  return true;
}

bool CPanelImages::BitmapFileBytes(CLabelInterface& labelObject, int pixelsPerInch, QByteArray& bytes) {
  CNutritionFactsPanel panel;
  if (!panel.GenerateLabel(nullptr, labelObject, 1.0)) return false;
  double scale = 1.0;
  QImage image = panel.CopyForImageFile(pixelsPerInch, pixelsPerInch, scale);
  platform::SetImageResolution(image, pixelsPerInch, pixelsPerInch);
  bytes.clear();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  return image.save(&buffer, "BMP");
}

}  // namespace nutritionpanel
