#pragma once
// The model of one label page: the objects built from the label's page layout, the page
// metrics and the zoom, the label it shows (through a display object), and the texts of its
// text objects. Drawing, export and printing of the whole page build on it.
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>

#include "platform/PrintPageMetrics.h"
#include "report/framework/ReportHandler.h"
#include "report/labelview/LabelDisplayObj.h"
#include "report/labelview/LabelObjectLimits.h"
#include "report/labelview/LabelViewObjectList.h"

class CBaseFoodInterface;
class CLabelInterface;
class CLabelOption;
class CLabelNutritionFacts;
class CLabelPageLayoutList;
class QWidget;

namespace reportframework {
struct ReportPrintInfo;
}

namespace platform {
class Canvas;
}

class CLabelViewBaseReportHandler : public CReportHandler {
 public:
  CLabelViewBaseReportHandler();
  ~CLabelViewBaseReportHandler() override;

  void Refresh(int) override {}

  // Stores the display object and the mode; the first call builds the objects and the page
  // metrics, every call puts the zoom back to 1.0 and recomputes the page for the canvas.
  void Initialize(platform::Canvas& dc, ILabelDisplayObj* display, int pageMode);
  void SetZoom(double zoom) { m_zoom = zoom; }
  double GetZoom() const { return m_zoom; }
  int GetPageMode() const { return m_pageMode; }

  CLabelViewObjectList* GetObjectList() const { return m_objects.get(); }
  platform::PrintPageMetrics* GetPageMetrics() const { return m_metrics.get(); }
  int GetObjectCount() const { return m_objects ? m_objects->GetCount() : 0; }
  CLabelViewObject* GetObject(int index) const { return m_objects ? m_objects->GetAt(index) : nullptr; }
  // The first object of the type; null when there is none.
  CLabelViewObject* FindObject(int type) const { return m_objects ? m_objects->FindByType(type) : nullptr; }
  // An object for every layout record, hidden ones too, with the record's flags.
  void BuildObjects(platform::Canvas& dc);
  // Makes every object but the facts panel afresh, leaving out those that are empty or hidden.
  void RebuildObjects(platform::Canvas& dc);
  // 0 without a barcode object, else what generating its barcode gave (0 shows a message).
  int UpdateBarcode(QWidget* window);

  // A rectangle in inches from the printable area's corner, in logical units of the page.
  QRect InchesToLogical(double left, double top, double width, double height) const;

  // ---- Geometry ----
  // 1440 logical units per inch, the device's pixels per inch times the zoom; the page metrics
  // follow when the mapping changes (or always, forced).
  void ApplyZoomMapping(platform::Canvas& dc, double zoom, bool force = false);
  // The scroll extent in pixels: the paper with the ruler offset on each side.
  QSize GetPageExtent() const;
  // The printable area in pixels.
  QRect GetPrintableRect() const;
  // A pixel rectangle in inches from the printable area's corner: left, top, width, height.
  QRectF PixelRectToInches(const QRect& pixels) const;
  // The keyboard limits of an object of the geometry, left and top relative to the printable
  // area.
  LabelObjectLimits GetPositionLimits(double width, double height, double left, double top, double minWidth,
                                      double minHeight) const;

  // ---- Drawing, printing and images ----
  // The white paper and the light grey frame of its printable area.
  void DrawPageBackground(platform::Canvas& dc);
  // Every shown object but the left-out one. On screen at the zoom over the background; when
  // printing at one inch per 1440 units and without background.
  void DrawPage(platform::Canvas& dc, const CLabelViewObject* leftOut, bool printing = false);
  // The page as one printed page at 1440 units per inch, whatever the zoom: on the canvas, or
  // through the print information's painter (its device origin at the printable corner).
  void PrintPage(platform::Canvas& dc, reportframework::ReportPrintInfo& info);
  bool PrintPage(reportframework::ReportPrintInfo& info);
  // The page as a one-page PDF file on the current printer's paper; false, with the reason
  // appended, when the file cannot be written.
  bool PrintPageToPdf(const QString& path, QString& error);
  // The object at its size times the export resolutions (the panel and the barcode through
  // their own images), the resolution recorded in the image. False, with the message shown,
  // when the object is missing.
  bool RenderObjectBitmap(CLabelViewObject* object, QImage& bitmap);
  // Writes the object's image in the format of the file's extension with the export
  // resolution (GIF has no field for it). A failure is shown with the file name and returned.
  bool ExportObjectImage(CLabelViewObject* object, const QString& fileName);
  // Puts the object's image (its resolution kept) and its text on the clipboard.
  bool CopyObjectImage(CLabelViewObject* object);

  // ---- Generated objects ----
  CLabelNutritionFacts* GetFactsPanelObject() const;
  // Generates the facts panel; its failures are shown.
  void UpdateFactsPanel(QWidget* window);
  // After a rebuild: the panel generated twice, its height stored when the program sizes the
  // label or the tracker drags a side handle (5 or 7), its geometry written back, the barcode
  // and the pictures renewed.
  void RefreshGeneratedObjects(platform::Canvas& dc, QWidget* view, int trackerHandle = -1);

  // ---- The label shown ----
  CBaseFoodInterface* GetDocumentItem() const;
  CLabelInterface* GetLabelData() const;
  CLabelOption* GetLabelOption() const;
  CLabelPageLayoutList* GetPageLayoutList() const;
  // The facts panel's layout size in inches; 2 by 4 without a panel record.
  double GetFactsPanelWidth() const;
  double GetFactsPanelHeight() const;
  void SetFactsPanelHeight(double inches);

  // ---- The texts of the text objects, built afresh on every call ----
  QString GetTitleText() const;
  QString GetNotesText() const;
  QString GetIngredientStatementText() const;
  QString GetAllergenText() const;
  QString GetAdditionalAllergenText() const;
  QString GetNutrientClaimsText() const;

 private:
  // The allergen text (additional false) or the additional allergen text (true).
  QString AllergenPart(bool additional) const;
  // The primary text, and for a bilingual label "\n\n" and the secondary text.
  QString Join(const QString& primary, const QString& secondary) const;

  std::unique_ptr<CLabelViewObjectList> m_objects;
  std::unique_ptr<platform::PrintPageMetrics> m_metrics;
  double m_zoom = 1.0;
  ILabelDisplayObj* m_display = nullptr;
  int m_pageMode = LabelPageModeNone;
};
