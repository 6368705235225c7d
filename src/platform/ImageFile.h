#pragma once
// Image files of panels and label objects: BMP, JPEG, PNG and TIFF written through Qt's image
// writers, GIF through giflib (Qt writes no GIF). The file keeps the image's resolution where
// its format has a field for it (every one but GIF), and a 1-bit image stays 1 bit per pixel in
// every format but JPEG, which has no such depth and is written in grey. And the pictures the
// program reads (report headers, label pictures).
#include <QImage>
#include <QString>

namespace platform {

// The image type codes of the file-type table: 1 BMP, 2 GIF, 3 JPEG, 4 PNG, 6 TIFF.
enum ImageFileType { kImageBmp = 1, kImageGif = 2, kImageJpeg = 3, kImagePng = 4, kImageTiff = 6 };

// Whether the type code is one the program writes.
bool CanWriteImageType(int imageType);

class ParkedFile;

// Writes the image to the path in the format of the type code, with the resolution in pixels per
// inch. The file is replaced only once it is written whole, where the path leads by the rule of
// WritePath.h (ReplacementFile.h). False, with the reason appended to the error text, when the
// type is not written or the file cannot be (a link refused among them). With parked, the new
// file waits there beside its target instead, until parked puts it in place.
bool WriteImageFile(const QImage& image, const QString& path, int imageType, int pixelsPerInchX, int pixelsPerInchY,
                    QString& error, ParkedFile* parked = nullptr);

// The largest picture file the program reads.
inline constexpr qint64 kMaxImageFileBytes = 64LL * 1024 * 1024;

// The picture in the regular file at path (its format told by its bytes), read through
// ReadRegularFile (platform/RegularFile.h) with the bound; a null image when it cannot be read
// or is no picture.
QImage ReadImageFile(const QString& path, qint64 maxBytes = kMaxImageFileBytes);

}  // namespace platform
