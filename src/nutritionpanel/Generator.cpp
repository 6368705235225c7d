#include "nutritionpanel/Generator.h"

#include "nutritionpanel/TextFitting.h"
#include "util/LabelLineInfo.h"

using platform::Canvas;
using platform::PrintPageMetrics;

namespace nutritionpanel {

namespace {
const QString kArial = QStringLiteral("Arial");
}

std::unique_ptr<CElement> CGenerator::CreateText(const QString& text, int width, int height, int textFlags, int weight,
                                                 int points) {
  ElementFormat format;
  format.Text = text;
  format.Width = width;
  format.Height = height;
  format.TextFlags = textFlags;
  format.Weight = weight;
  format.PointSize = points;
  return CreateElement(format, kText);
}

std::unique_ptr<CElement> CGenerator::CreateElementOfSize(int width, int height, int kind) {
  ElementFormat format;
  format.Width = width;
  format.Height = height;
  return CreateElement(format, kind);
}

CElement* CGenerator::AddTextChild(Canvas& dc, int width, int height, CElement* parent, int code, const QString& text,
                                   int textFlags, int weight, int points, std::optional<QPoint> offset) {
  return parent->AddChild(dc, CreateText(text, width, height, textFlags, weight, points), code, offset);
}

CElement* CGenerator::AddSpacer(Canvas& dc, CElement* parent, int height) {
  return parent->AddNewElement(dc, parent->GetFormatWidth(), height, kCompositeRow, 11);
}

CElement* CGenerator::AddRule(Canvas& dc, CElement* parent, int thickness) {
  CElement* row = parent->AddNewElement(dc, parent->GetFormatWidth(), thickness, kCompositeRow, 11);
  if (row) row->AddNewElement(dc, parent->GetFormatWidth(), thickness, kLine, 5);
  return row;
}

void CGenerator::AddRuleWithGaps(Canvas& dc, CElement* parent, const PrintPageMetrics& metrics, double thicknessPixels,
                                 double gap) {
  AddSpacer(dc, parent, static_cast<int>(gap));
  AddRule(dc, parent, PixelsToUnitsY(thicknessPixels, metrics));
  AddSpacer(dc, parent, static_cast<int>(gap));
}

int CGenerator::PixelsToUnitsY(double pixels, const PrintPageMetrics& metrics) {
  return static_cast<int>(pixels * metrics.onePixel.height());
}

int CGenerator::IndentWidth(int indentLevel, const PrintPageMetrics& metrics) {
  return indentLevel * 12 * metrics.onePixel.width();
}

int CGenerator::GetTextLineHeight(Canvas& dc, int weight, int points) {
  auto text = CreateText(QStringLiteral("XXX"), 0, 0, 0, weight, points);
  const int h = text->GetMeasuredHeight(dc);
  return h + static_cast<int>(h * 0.13);
}

CElement* CGenerator::AddIndentedRow(Canvas& dc, CElement* parent, int indentLevel, const PrintPageMetrics& metrics) {
  const int indent = IndentWidth(indentLevel, metrics);
  return parent->AddNewElement(dc, parent->GetFormatWidth() - indent, GetSmallLineHeight(dc), kCompositeRow, 11,
                               QPoint(indent, 0));
}

CElement* CGenerator::AddThinRule(Canvas& dc, CElement* parent, const PrintPageMetrics& metrics, int indentLevel) {
  const int indent = IndentWidth(indentLevel, metrics);
  const int thickness = PixelsToUnitsY(0.5, metrics);
  const int width = parent->GetFormatWidth() - indent;
  AddSpacer(dc, parent, 20);
  CElement* row = parent->AddNewElement(dc, width, thickness, kCompositeRow, 11, QPoint(indent, 0));
  if (row) row->AddNewElement(dc, width, thickness, kLine, 5);
  AddSpacer(dc, parent, 20);
  return row;
}

namespace {
CElement* AddTextRow(Canvas& dc, CElement* parent, const QString& text, int width, int height, int points, int weight,
                     int flags, int code) {
  CElement* row = parent->AddNewElement(dc, width, 0, kCompositeRow, 11);
  if (row) CGenerator::AddTextChild(dc, 0, height, row, code, text, flags, weight, points);
  return row;
}
}  // namespace

CElement* CGenerator::AddFittedTextRow(Canvas& dc, CElement* parent, QString text, int width, int height, int points,
                                       int weight) {
  FitTextToWidth(dc, width, text, points, weight, false, kArial);
  return AddTextRow(dc, parent, text, width, height, points, weight, platform::DT_VCENTER, 0);
}

CElement* CGenerator::AddWrappedTextRow(Canvas& dc, CElement* parent, labeloptions::BilingualText text, int width,
                                        int height, int points, int weight) {
  FitBilingualTextToWidth(dc, width, text, points, weight, kArial);
  return AddTextRow(dc, parent, text.Text(), width, height, points, weight, platform::DT_VCENTER, 0);
}

CElement* CGenerator::AddRightFittedTextRow(Canvas& dc, CElement* parent, QString text, int width, int height,
                                            int points, int weight) {
  FitTextToWidth(dc, width, text, points, weight, false, kArial);
  return AddTextRow(dc, parent, text, width, height, points, weight, platform::DT_VCENTER | platform::DT_RIGHT, 17);
}

void CGenerator::AddPercentDailyValue(Canvas& dc, CElement* row, const QString& value, bool blankBeforeSign) {
  const QString sign = blankBeforeSign ? QStringLiteral(" %") : QStringLiteral("%");
  AddTextChild(dc, 0, 0, row, 17, sign, platform::DT_RIGHT, 400, 8);
  AddTextChild(dc, 0, 0, row, 8, value, platform::DT_RIGHT, 700, 8);
}

QString CGenerator::FormatAmountText(const LabelLineInfo& line, const QString& amount, bool blankBeforeUnit) {
  QString text = QLatin1Char(' ') + amount;
  if (blankBeforeUnit) text += QLatin1Char(' ');
  return text + line.GetMeasureText();
}

}  // namespace nutritionpanel
