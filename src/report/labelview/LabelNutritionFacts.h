#pragma once
// The nutrition facts object of a label page (type 2): the label's facts (or supplement facts)
// panel placed on the page. It sizes itself from the generated panel when the program sizes
// the label, else from the label's stored panel size; it draws, renders for export and turns
// the panel into plain text (tab-separated rows, or one running line for a linear panel).
#include <QImage>
#include <QString>

#include "nutritionpanel/NutritionFactsPanel.h"
#include "report/labelview/LabelViewObject.h"

class CLabelInterface;
class CSupplementElement;
class QWidget;

class CLabelNutritionFacts : public CLabelViewObject {
 public:
  explicit CLabelNutritionFacts(CLabelViewBaseReportHandler* handler) : CLabelViewObject(handler, 2) {}

  void Draw(platform::Canvas& dc, int left, int top, int right, int bottom, bool forExport) override;
  // The base rectangle; a panel drawn directly takes its extent on the canvas.
  void CalcRect(platform::Canvas& dc, QRect& rect) override;
  // At 720 pixels per inch from the generated bitmap when the program sizes the label (0 before
  // the first generation), else the label's stored panel size.
  double GetWidth() const override;
  double GetHeight() const override;
  bool IsEmpty() override { return false; }
  QString GetText() override { return BuildPanelText(); }
  bool IsValid() const override { return true; }

  // Generates the panel for the label at the zoom. Unless the program sizes the label, the
  // panel is laid out at the object's width: the width is handed to the label first, so that
  // even the first panel has it.
  bool GeneratePanel(QWidget* window, CLabelInterface& label, double zoom);
  void SetDrawAsVector(int on) { m_panel.SetDrawDirectly(on != 0); }
  nutritionpanel::CNutritionFactsPanel& GetPanel() { return m_panel; }
  // The panel's image at the object's size times the export resolutions.
  QImage RenderPanelBitmap() const;

  // ---- Plain text of the panel ----
  QString BuildPanelText() const;
  QString BuildStandardText(CLabelInterface& label) const;
  QString BuildLinearText(CLabelInterface& label) const;
  QString BuildSupplementText(CLabelInterface& label) const;
  // One row: name, amount and unit, and the %DV cell, each cell ending in a tab.
  static void AppendNutrientRow(const CLabelInterface& label, QString& text, int key, int itemIndex, bool withName,
                                bool withAmount);
  // The same content as a row, in running text: "name amountunit(4% DV)".
  static void AppendLinearNutrientRow(const CLabelInterface& label, QString& text, int key, int itemIndex,
                                      bool withName, bool withAmount);
  static void AppendSupplementRow(const CLabelInterface& label, QString& text, const CSupplementElement& element);

 private:
  CLabelInterface* Label() const;

  nutritionpanel::CNutritionFactsPanel m_panel;
};
