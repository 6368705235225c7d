#pragma once
// A paint device that keeps the texts drawn on it, for tests of drawing code that places texts:
// each text with the top of its line (the baseline less the font's ascent), its left and its
// font. Everything else drawn on it is ignored.
//
//   RecordingPaintDevice device;
//   { QPainter painter(&device); handler.DrawAdvice(painter, 10, 300); }
//   const RecordedText* line = device.Find("Other Vegetables = ");
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QString>
#include <vector>

struct RecordedText {
  QString text;
  QPointF topLeft;
  QFont font;
};

class RecordingPaintEngine : public QPaintEngine {
 public:
  RecordingPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPath(const QPainterPath&) override {}
  void drawTextItem(const QPointF& baseline, const QTextItem& item) override {
    const QFontMetricsF metrics(item.font(), paintDevice());
    texts.push_back({item.text(), QPointF(baseline.x(), baseline.y() - metrics.ascent()), item.font()});
  }
  Type type() const override { return QPaintEngine::User; }

  std::vector<RecordedText> texts;
};

class RecordingPaintDevice : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &m_engine; }
  const std::vector<RecordedText>& Texts() const { return m_engine.texts; }
  // The first text that starts with the prefix; null when none does.
  const RecordedText* Find(const QString& prefix) const {
    for (const RecordedText& text : m_engine.texts)
      if (text.text.startsWith(prefix)) return &text;
    return nullptr;
  }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
      case PdmHeight:
        return 2000;
      case PdmWidthMM:
      case PdmHeightMM:
        return 529;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return 1 << 24;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  mutable RecordingPaintEngine m_engine;
};
