#pragma once
// CDib: a picture with its own palette, drawn whole or in part, at its size or stretched. The
// banner pictures, the splash and the report pictures draw through it. Drawing "smoothly"
// stretches with filtering (the video library's drawing); otherwise a stretched picture is
// scaled without filtering, keeping its colours exact.
#include <QImage>
#include <QList>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <optional>

class QPainter;

class CDib {
 public:
  CDib() = default;
  ~CDib() { DeleteObject(); }
  CDib(const CDib&) = delete;
  CDib& operator=(const CDib&) = delete;

  // From a file or a resource path (":/..."); true when it was loaded and attached.
  bool Load(const QString& path);
  // Takes the picture and builds its palette; false for an empty picture (nothing changes).
  bool Attach(const QImage& image);
  // Forgets the picture and its palette.
  void DeleteObject();

  bool IsEmpty() const { return m_image.isNull(); }
  const QImage& GetImage() const { return m_image; }
  QSize GetSize() const { return m_image.size(); }

  // Draws the source part (the whole picture when none) into the destination (the source's
  // own size at its place when none). False for an empty picture.
  bool Draw(QPainter& painter, std::optional<QRect> destination = std::nullopt,
            std::optional<QRect> source = std::nullopt, bool smooth = true) const;

  // The picture's own colour table (up to 256 entries; none for true colour): the count read.
  int GetColorTable(QList<QRgb>& table) const;
  // The palette: the colour table, or the halftone palette for a picture without one.
  bool CreatePalette();
  const QList<QRgb>& GetPalette() const { return m_palette; }
  // 216 colours of a 6x6x6 cube and 40 greys.
  static QList<QRgb> HalftonePalette();

 private:
  QImage m_image;
  QList<QRgb> m_palette;
};

// Draws the source part of a picture (the whole when none) into the destination (the source's
// size when none): copied when both have one size, otherwise stretched without filtering.
bool DrawBitmap(QPainter& painter, const QImage& image, std::optional<QRect> destination = std::nullopt,
                std::optional<QRect> source = std::nullopt);
// The picture's width and height; 0 and 0 for an empty one.
QSize GetBitmapSize(const QImage& image);
