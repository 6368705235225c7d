#pragma once
// The label window of an open recipe: the recipe's label (its document's label proxy) on one
// page. Save goes to the recipe document; it prints as the recipe report's Label Display.
#include "report/labelview/LabelViewBase.h"
#include "report/labelview/LabelViewBaseReportHandler.h"

class CLabelProxyView : public CLabelViewBase {
  Q_OBJECT
 public:
  static constexpr const char* kTypeText = "Type: This is the type";
  static constexpr int kLabelDisplaySection = 46;

  explicit CLabelProxyView(QWidget* parent = nullptr);
  ~CLabelProxyView() override;

  CLabelViewBaseReportHandler* GetPageHandler() override { return &m_handler; }
  int GetPageMode() const override { return LabelPageModeRecipe; }
  // The recipe document's Save; nothing for any other document.
  void SaveDocument();

  // ILabelDisplayObj: the view's document and its recipe's label proxy (null without one).
  CBaseFoodDocument* GetDisplayDocument() override;
  CLabelInterface* GetLabelData() override;
  // IPrintReportView: a recipe report's Label Display.
  int GetObjectType() override { return 2; }
  int GetSectionId() override { return kLabelDisplaySection; }

  void OnInitialUpdate() override;

 private:
  CLabelViewBaseReportHandler m_handler;
};
