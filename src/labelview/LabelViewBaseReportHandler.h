#pragma once
// The model of one label page: the objects built from the label's page layout, the page
// metrics and the zoom, the label it shows (through a display object), and the texts of its
// text objects. Drawing, export and printing of the whole page build on it.
#include <QRect>
#include <QString>
#include <memory>

#include "labelview/LabelDisplayObj.h"
#include "labelview/LabelViewObjectList.h"
#include "platform/PrintPageMetrics.h"
#include "report/framework/ReportHandler.h"

class CBaseFoodInterface;
class CLabelInterface;
class CLabelOption;
class CLabelPageLayoutList;
class QWidget;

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
  // 0 without a barcode object, else what generating its barcode gave.
  int UpdateBarcode(QWidget* window);

  // A rectangle in inches from the printable area's corner, in logical units of the page.
  QRect InchesToLogical(double left, double top, double width, double height) const;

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
