#pragma once
// The pages of an additional report laid out as boxes in twips (1440 per inch), ready to be
// painted on any device (AdditionalReportPainter.h). Every page has the header slots (the header
// picture "HeaderBitmap" and the text "HeaderText" where the preferences put them; no header band
// when both are off), the footer slots ("DataDate", "DataTime", "PageNofM", each one only when
// its preference is on) and a body of the rows the report's data type wrote.
#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QRect>
#include <QString>
#include <QVector>

#include "importexport/AdditionalReportData.h"

class CPreferences;

namespace reportoutput {

struct AdditionalReportDefinition;

inline constexpr int kTwipsPerInch = 1440;

struct ReportBox {
  enum class Kind { Text, Image, Bar, Rule };
  Kind kind = Kind::Text;
  // Where on the page, in twips.
  QRect rect;
  // The slot a box fills (header and footer boxes, the panel picture); empty for the body's.
  QString name;
  // Text: the text, its size and weight, its alignment (Qt::Alignment), wrapped or on one line.
  QString text;
  double pointSize = 9;
  bool bold = false;
  int alignment = Qt::AlignLeft | Qt::AlignVCenter;
  bool wrap = false;
  // Image: a .bmp file image, decoded (and refused unless it decodes) when it is painted.
  QByteArray image;
  // Bar and Rule: the fill or line colour.
  QColor color;
};

struct ReportPage {
  QVector<ReportBox> boxes;
  // The first box of the slot; null when the page has none.
  const ReportBox* Find(const QString& name) const;
  // The texts of the page's text boxes, in order, one a line (for tests and exports).
  QString Text() const;
};

// What the pages' header and footer take from the preferences (the AdditionalRpts* keys: a
// show key counts only when it is 1) and the moment the report is printed.
struct ReportPageSetup {
  bool showBitmap = false;
  double bitmapInchTop = 0, bitmapInchLeft = 0;
  importexport::ReportHeaderSize headerSize;
  bool showText = false;
  QString text;
  double textInchTop = 0, textInchLeft = 0, textInchWidth = 0, textInchHeight = 0;
  bool showDate = true, showTime = true, showPageNumber = true;
  QDateTime printed;

  static ReportPageSetup FromPreferences(const CPreferences& prefs, const importexport::ReportHeaderSize& headerSize,
                                         const QDateTime& printed);
};

struct ReportLayout {
  // The page in twips: US Letter, across for a landscape report.
  QSize pageSize;
  bool landscape = false;
  QVector<ReportPage> pages;
};

// Inches to twips, truncated.
int Twips(double inches);

// The report's pages; landscape for a landscape definition or when the printer is across.
ReportLayout LayOutAdditionalReport(const AdditionalReportDefinition& definition,
                                    const importexport::AdditionalReportRows& rows, const ReportPageSetup& setup,
                                    bool printerLandscape = false);

}  // namespace reportoutput
