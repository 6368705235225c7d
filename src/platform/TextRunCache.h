#pragma once
// The pixels of the runs of text a drawing canvas has drawn, kept to be set again. Panels are
// drawn at 720 pixels per inch, where nearly every glyph is larger than the glyphs Qt keeps
// rendered, so Qt lays out each text and fills each glyph's outline again every time it is drawn,
// and a panel draws the same words as the panel before it. Drawn in black on white, a run gives
// the same pixels wherever it is drawn from the same fraction of a pixel: moving a run by whole
// pixels moves every point of its outlines exactly (a glyph's outline and the positions of a run
// are sums of multiples of 1/64, halved by the canvas's scale). A run is kept by its font, its
// text, the canvas's scale and that fraction, as the grey pixels it gives on white relative to
// the whole pixel of its origin; the canvas sets them where it would draw the run on white.
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QTransform>
#include <list>
#include <optional>

namespace platform {

class TextRunCache {
 public:
  // What a run gives on white: the grey pixels of the smallest rectangle around everything it
  // draws (null for a run that draws nothing), and where its top-left pixel lies from the whole
  // pixel of the origin.
  struct Run {
    QImage ink;
    QPoint offset;
  };

  // The run of the text in the font drawn in black from the logical origin through the transform
  // (a scale) with the painter's hints of a drawing canvas, drawn once when it is not kept yet;
  // nothing when it cannot be kept (it draws more than greys, or beyond the room looked at).
  std::optional<Run> Find(const QFont& font, const QTransform& transform, QPointF origin, const QString& text);

  // The cache of the calling thread (canvases draw on the thread that made them).
  static TextRunCache& ForThisThread();

 private:
  // Kept runs take at most this many bytes of ink; the runs used longest ago go first.
  static constexpr qsizetype kKeptBytes = 8 << 20;
  struct Kept {
    QString key;
    Run run;
  };
  std::list<Kept> m_runs;  // the one used last at the front
  QHash<QString, std::list<Kept>::iterator> m_byKey;
  qsizetype m_bytes = 0;
};

}  // namespace platform
