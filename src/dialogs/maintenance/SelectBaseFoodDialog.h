#pragma once
// "Select": the modal item search dialog. The user types a text, searches (Search, a function
// key or the dialog's kind chooses how), sees the items found with their yields, may preview
// one, print or export the list, and closes with Open; the delete kind deletes the chosen rows
// instead and stays open until Close. The logic is CSelectItemPresenter's; this window shows it.
#include <functional>

#include "dialogs/maintenance/SelectItemPresenter.h"
#include "shell/SelectDialog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class CSelectBaseFoodTreeReportControl;

class CSelectBaseFoodDialog : public CSelectDialog {
  Q_OBJECT
 public:
  CSelectBaseFoodDialog(const QString& caption, CSelectItemPresenter::Kind kind, int typeMask,
                        const QString& searchText, const SearchCriteria& criteria, QWidget* parent);

  CSelectItemPresenter& Presenter() { return m_presenter; }
  void SetAutoSearch(bool on) { m_presenter.SetAutoSearch(on); }
  void SetPreviewAllowed(bool on) { m_presenter.SetPreviewAllowed(on); }
  void SetMoreAllowed(bool on) { m_presenter.SetMoreAllowed(on); }
  // Opens More as the dialog shows, in place of the first search; cancelling it cancels the
  // dialog.
  void SetStartWithMore(bool on) { m_startWithMore = on; }
  // The same with Nutrient Search (a foodlist's F5).
  void SetStartWithNutrientSearch(bool on) { m_startWithNutrientSearch = on; }

  // The rows chosen with Open; they live as long as the dialog.
  int GetSelectedItemCount() const { return static_cast<int>(m_presenter.GetSelection().size()); }
  const CProxyBaseFood* GetSelectedItem(int index) const;
  ObjectKey GetSelectedObjectKey() const override;
  CSelectBaseFoodTreeReportControl* GetTreeControl() const { return m_grid; }

  // What New runs after the dialog closed: the new-document command of the type mask.
  static void SetNewDocumentHandler(std::function<void(int typeMask)> handler);
  static bool HasNewDocumentHandler();

  // The commands (buttons and keys).
  void OnSearch();
  void OnFunctionKey(int key);
  // More: false when the user cancelled it.
  bool OnMore();
  // Nutrient Search (F5): false when the user cancelled it.
  bool OnNutrientSearch();
  void OnOpen();
  void OnPreview();
  void OnPrintList();
  void OnExportList();
  void OnNew();

 protected:
  void OnInitDialog() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  // Shows the presenter's rows and button states.
  void ShowResults();
  // Open or Search becomes the default button, by where the focus is and what the list shows.
  void UpdateDefaultButton();
  void SaveColumnPreferences();
  std::vector<const CProxyBaseFood*> SelectedRows() const;

  CSelectItemPresenter m_presenter;
  QLineEdit* m_searchEdit;
  QPushButton* m_searchButton;
  QPushButton* m_moreButton;
  QPushButton* m_newButton;
  QLabel* m_countLabel;
  CSelectBaseFoodTreeReportControl* m_grid;
  QPlainTextEdit* m_legend;
  QPushButton* m_openButton;
  QPushButton* m_cancelButton;
  QPushButton* m_previewButton;
  QPushButton* m_printButton;
  QPushButton* m_exportButton;
  bool m_startWithMore = false;
  bool m_startWithNutrientSearch = false;
};
