/*
 * Encodes an image into one of five file formats and reads pictures back into memory. A write
 * checks the type code first, then sets the resolution on its own copy and sends the encoded bytes
 * to a ReplacementFile, which serves as the output device for both giflib and Qt's writer. Only
 * when the encoder has succeeded does Commit or Park run, so a failed encoding never gets as far
 * as the target name. Reasons are appended to the caller's error text, not assigned.
 */
#include "platform/ImageFile.h"

#include <gif_lib.h>

#include <QImageWriter>
#include <vector>

#include "platform/MonoBitmap.h"
#include "platform/RegularFile.h"
#include "platform/ReplacementFile.h"

namespace platform {

namespace {

// Giflib's output callback: UserData is the device given to EGifOpen, and the returned count lets
// giflib notice a short or failed write.
int WriteToDevice(GifFileType* gif, const GifByteType* bytes, int length) {
  auto* file = static_cast<QIODevice*>(gif->UserData);
  return static_cast<int>(file->write(reinterpret_cast<const char*>(bytes), length));
}

// A GIF of the image: two colours for a 1-bit image, else up to 256 from an 8-bit palette.
bool WriteGif(const QImage& source, QIODevice& device, QString& error) {
  QImage image = source.format() == QImage::Format_Mono || source.format() == QImage::Format_MonoLSB
                     ? source.convertToFormat(QImage::Format_Indexed8)
                     : source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
  QList<QRgb> table = image.colorTable();
  // A GIF colour map has a power of two entries: 5 colours give 3 bits and 8 entries, the last
  // three staying black. An empty table still gets 1 bit and two entries.
  int bits = 1;
  while ((1 << bits) < table.size() && bits < 8) ++bits;
  std::vector<GifColorType> colours(static_cast<size_t>(1) << bits);
  for (qsizetype i = 0; i < table.size() && i < static_cast<qsizetype>(colours.size()); ++i) {
    colours[i] = {static_cast<GifByteType>(qRed(table[i])), static_cast<GifByteType>(qGreen(table[i])),
                  static_cast<GifByteType>(qBlue(table[i]))};
  }
  int status = 0;
  GifFileType* gif = EGifOpen(&device, WriteToDevice, &status);
  if (!gif) {
    error += QString::fromUtf8(GifErrorString(status));
    return false;
  }
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
  bool ok = map && EGifPutScreenDesc(gif, image.width(), image.height(), bits, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
  // EGifPutLine wants a writable buffer, so each row is copied out of the const image, without the
  // padding at the end of its scan line.
  std::vector<GifPixelType> line(static_cast<size_t>(image.width()));
  for (int y = 0; ok && y < image.height(); ++y) {
    const uchar* in = image.constScanLine(y);
    std::copy(in, in + image.width(), line.begin());
    ok = EGifPutLine(gif, line.data(), image.width()) == GIF_OK;
  }
  if (!ok) error += QString::fromUtf8(GifErrorString(gif->Error));
  // Closing frees gif, so its Error is read before this. The close also runs after a failure, but
  // its own error is added only when nothing failed earlier.
  if (EGifCloseFile(gif, &status) != GIF_OK && ok) {
    error += QString::fromUtf8(GifErrorString(status));
    ok = false;
  }
  GifFreeMapObject(map);
  return ok;
}

const char* QtFormat(int imageType) {
  switch (imageType) {
    case kImageBmp:
      return "bmp";
    case kImageJpeg:
      return "jpeg";
    case kImagePng:
      return "png";
    case kImageTiff:
      return "tiff";
    default:
      return nullptr;
  }
}

}  // namespace

bool CanWriteImageType(int imageType) {
  if (imageType == kImageGif) return true;
  const char* format = QtFormat(imageType);
  // Asked at run time, since Qt loads some formats from plugins that an installation may lack.
  return format && QImageWriter::supportedImageFormats().contains(QByteArray(format));
}

bool WriteImageFile(const QImage& source, const QString& path, int imageType, int pixelsPerInchX, int pixelsPerInchY,
                    QString& error, ParkedFile* parked) {
  if (!CanWriteImageType(imageType)) {
    error += QStringLiteral("No image writer for type %1.").arg(imageType);
    return false;
  }
  QImage image = source;
  if (imageType == kImageJpeg && image.depth() == 1) image = image.convertToFormat(QImage::Format_Grayscale8);
  SetImageResolution(image, pixelsPerInchX, pixelsPerInchY);
  // Written where the path leads without another user's link on the way (WritePath.h): the new
  // file is made in the folder that walk holds and renamed over the name there, never written
  // through a link.
  ReplacementFile file(path);
  QString why;
  if (!file.Begin(why)) {
    error += why;
    return false;
  }
  if (imageType == kImageGif) {
    if (!WriteGif(image, file, error)) return false;
  } else {
    QImageWriter writer(&file, QtFormat(imageType));
    if (imageType == kImageTiff) writer.setCompression(1);  // lossless LZW
    if (!writer.write(image)) {
      // When the device failed, its reason says more than the writer's general error.
      error += file.Failed() ? file.FailureReason() : writer.errorString();
      return false;
    }
  }
  if (!(parked ? file.Park(*parked, why) : file.Commit(why))) {
    error += why;
    return false;
  }
  return true;
}

QImage ReadImageFile(const QString& path, qint64 maxBytes) {
  QByteArray bytes;
  QString why;
  // The reason is dropped: callers see the same null image for an empty path, an unreadable file
  // and bytes that are no picture.
  if (path.isEmpty() || !ReadRegularFile(path, maxBytes, bytes, why)) return QImage();
  return QImage::fromData(bytes);
}

}  // namespace platform
