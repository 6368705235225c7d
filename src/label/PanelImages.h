#pragma once
// What the exports and the additional reports ask of a label's nutrition facts panel: its image
// file, or its picture as a .bmp file's bytes. Drawing a panel needs Qt Gui and the panel library
// above this one, which a run that draws nothing never loads: the program installs the drawing
// (the window program at its start, the unattended run when its document writes panel images),
// and until then none is installed. The failure texts of panel images live here, so that a run
// without the drawing still says what it did not write.
#include <QByteArray>
#include <QString>

class CLabelInterface;
namespace platform {
class ParkedFile;
}  // namespace platform

namespace label {

// The parts of the failure messages, joined with nothing between them.
extern const QString kPanelGenerateFailed;  // "Failed to generate nutrition facts panel. "
extern const QString kPanelSaveFailed;      // "Failed to save nutrition facts panel. "
extern const QString kPanelFolderMissing;   // "Nutrition facts folder does not exist."
extern const QString kPanelUnknownReason;   // "Unknown reason."
extern const QString kPanelNotExported;     // "Nutrition facts panel was not exported to file: "

class IPanelImages {
 public:
  virtual ~IPanelImages() = default;
  // Writes the panel of the label to the image file of the path (folder, '/' or '\', name; the
  // extension picks the format) at the resolution, making a missing folder first. False with
  // the failure message; true with an empty message, or with the warning to log when the panel
  // had to shrink to fit the label's stored size. The new file waits beside the file it replaces
  // in parked (platform/ReplacementFile.h) until the caller puts it in place.
  virtual bool WriteImageFile(CLabelInterface& labelObject, const QString& path, int pixelsPerInchX, int pixelsPerInchY,
                              QString& message, platform::ParkedFile& parked) = 0;
  // The panel of the label as the bytes of a .bmp file at the resolution (pixels per inch,
  // written in the file); false when the panel cannot be drawn.
  virtual bool BitmapFileBytes(CLabelInterface& labelObject, int pixelsPerInch, QByteArray& bytes) = 0;
};

// Installs the drawing (null removes it).
void SetPanelImages(IPanelImages* images);
// The installed drawing; null when the program installed none.
IPanelImages* GetPanelImages();

}  // namespace label
