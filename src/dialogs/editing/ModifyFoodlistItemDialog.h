#pragma once
// CModifyFoodlistItemDialog (1584 "Modify Foodlist Item"): a line of a recipe or of a diet log:
// its food (searched through the item selection), quantity and measure (with the measure
// pop-up), and for a diet log its day, meal and comment. The window shows what its presenter
// (app/FoodlistItemPresenter.h) answers; the line changes only on OK.
#include <memory>

#include "app/FoodlistItemPresenter.h"
#include "windowbase/TARQDialog.h"

class CDlgUnitMeasureEdit;
class CMeasureUnitsList;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class CModifyFoodlistItemDialog : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 1584, kBannerId = 285;

  CModifyFoodlistItemDialog(CFoodlistItem& line, const CFoodlist* dietLog, const QString& instruction,
                            CFoodlistItemPresenter::ItemSelector selector, QWidget* parent = nullptr,
                            CFoodlistItemPresenter::ItemLoader loader = {});
  ~CModifyFoodlistItemDialog() override;

  CFoodlistItemPresenter& Presenter() { return *m_presenter; }
  QLineEdit* NameEdit() const { return m_name; }
  QLineEdit* QuantityEdit() const { return m_quantity; }
  CDlgUnitMeasureEdit* MeasureEdit() const { return m_measure; }
  CMeasureUnitsList* MeasureList() const { return m_list; }
  QPushButton* SearchButton() const { return m_search; }
  QPushButton* OkButton() const { return m_ok; }
  // The line under the measure that says what was typed matches no measure; hidden otherwise.
  QLabel* MeasureNote() const { return m_measureNote; }
  QComboBox* DayCombo() const { return m_day; }
  QComboBox* MealCombo() const { return m_meal; }

 public Q_SLOTS:
  void accept() override;

 protected:
  void OnInitDialog() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void BuildControls();
  void ShowPresenter(bool focus);
  void ShowButtons();
  // The measure of the list's selection in the field, wholly selected.
  void ShowChosenMeasure();
  // Says that the text matches no measure; empty hides the line.
  void ShowMeasureNote(const QString& unmatched);
  void OnEnter();
  CFoodlistItemPresenter::Focus FocusOf(QWidget* widget) const;
  QWidget* WidgetOf(CFoodlistItemPresenter::Focus focus) const;

  std::unique_ptr<CFoodlistItemPresenter> m_presenter;
  QLabel* m_instruction = nullptr;
  QLineEdit* m_name = nullptr;
  QPushButton* m_search = nullptr;
  QRadioButton* m_nameCode = nullptr;
  QRadioButton* m_userCode = nullptr;
  QLineEdit* m_quantity = nullptr;
  CDlgUnitMeasureEdit* m_measure = nullptr;
  CMeasureUnitsList* m_list = nullptr;
  QLabel* m_measureNote = nullptr;
  QFormLayout* m_form = nullptr;
  QLabel* m_dayLabel = nullptr;
  QComboBox* m_day = nullptr;
  QLabel* m_mealLabel = nullptr;
  QComboBox* m_meal = nullptr;
  QLabel* m_commentLabel = nullptr;
  QPlainTextEdit* m_comment = nullptr;
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
  bool m_showing = false;
};
