#pragma once
// CModifyDatabasePropertySheet: "Modify Database", the modal sheet in which the user keeps the
// master lists of the database. Tabs: Nutrients (only with a positive user-nutrient limit),
// Products, Suppliers, HACCP, Groups, and Allergens (only for a product without persons). Each
// page stores its changes as they are made, so the sheet has neither OK nor Apply: its one
// button is "Close". F1 shows the active page's help topic.
#include <functional>

#include "windowbase/TARQPropertySheet.h"

class QPushButton;

class CModifyDatabasePropertySheet : public CTARQPropertySheet {
  Q_OBJECT
 public:
  CModifyDatabasePropertySheet(const QString& caption, int userNutrientLimit, QWidget* parent = nullptr,
                               int firstPage = 0);

  int GetUserNutrientLimit() const { return m_userNutrientLimit; }
  // Shows the help topic of the active page (the page's template id).
  void ShowActivePageHelp() const;
  QPushButton* CloseButton() const { return m_close; }

  // Makes another Nutrients page for a positive limit (tests); empty: CModifyDatabaseNutrientsPage.
  using NutrientsPageMaker = std::function<CTARQPropertyPage*(int limit)>;
  static void SetNutrientsPageMaker(NutrientsPageMaker maker);

 protected:
  void OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int m_userNutrientLimit;
  QPushButton* m_close = nullptr;
};
