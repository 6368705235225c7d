#pragma once
// "Nutrients to View": the nutrients that views and reports show, and the nutrient files that
// keep them. A thin view of CNutrientsToViewPresenter; Enter alone does not close it.
#include "dialogs/editing/NutrientsToViewPresenter.h"
#include "windowbase/TARQDialog.h"

class QCheckBox;
class QLabel;
class QPushButton;
class CSelectedNutrientsToViewListBox;
class CTARQApp;

class CNutrientsToViewDialog : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 142;

  CNutrientsToViewDialog(const CNutrientSelection& selection, int showCategories, const QString& currentFile,
                         const QString& filesFolder, const QString& temporaryFile, QWidget* parent = nullptr);

  editing::CNutrientsToViewPresenter& Presenter() { return m_presenter; }
  int GetShowCategories() const { return m_presenter.GetShowCategories(); }
  QString GetFileText() const { return m_presenter.GetFileText(); }
  bool IsTemporaryFile() const { return m_presenter.IsTemporaryFile(); }
  CSelectedNutrientsToViewListBox* GetList() const { return m_list; }
  QPushButton* GetButton(int id) const;

 protected:
  void accept() override;

 private:
  // Shows the presenter: the file, the list and which buttons work.
  void ShowPresenter();

  editing::CNutrientsToViewPresenter m_presenter;
  QCheckBox* m_showCategories;
  QLabel* m_file;
  CSelectedNutrientsToViewListBox* m_list;
};

namespace editing {
// The Nutrients to View command: the dialog over the application's nutrients to view; after OK
// the application takes the choice (CTARQApp::ApplyNutrientsToView) and the answer is true.
bool EditNutrientsToView(CTARQApp& app, QWidget* parent);
}  // namespace editing
