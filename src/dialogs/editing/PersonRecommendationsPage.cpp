/*
 * Shows a person's recommendations in a grid and carries each edit back to the person.
 * OnInitDialog creates a controller and a list object for the same person; without a person
 * neither usable state arises and the handlers return early. The keys in m_keys decide which
 * nutrients the list writes into the grid's model, so a change of keys is followed by a refill. A
 * typed override travels from the grid's edit handler through a queued call to the list, then to
 * the calories check, and ends in a refill that moves the focus on.
 */
#include "dialogs/editing/PersonRecommendationsPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

#include "dialogs/editing/PersonPageSupport.h"
#include "dialogs/editing/SourceOfCaloriesDialog.h"
#include "person/Person.h"
#include "reference/NutrientSelection.h"
#include "report/framework/ReportControl.h"
#include "report/framework/ReportItemDelegate.h"
#include "report/framework/ReportItemModel.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportRecord.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

namespace {

CPreferences& MutablePrefs() { return util::Preferences(); }

// A COLORREF keeps red in its lowest byte, the reverse of Qt's own packed colours, so the bytes
// are taken apart one by one: 0x0000FF gives QColor(255, 0, 0), pure red.
QColor ColourOf(COLORREF colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

// Hands the square out through the reference and returns the label. The square stays an empty 8 by
// 8 widget that only reserves the place; paintEvent colours the area behind it.
QWidget* LegendRow(QWidget* parent, QBoxLayout* layout, const QString& text, QWidget*& square) {
  auto* row = new QHBoxLayout;
  square = new QWidget(parent);
  square->setFixedSize(8, 8);
  row->addWidget(square);
  auto* label = new QLabel(text, parent);
  row->addWidget(label);
  row->addStretch(1);
  layout->addLayout(row);
  return label;
}

// The Override cells take only what may become a number or a fraction while they are typed.
class OverrideValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Invalid makes the line edit refuse the keystroke, while Intermediate lets the typing go on.
  // The full check comes first, so a text that passes both checks counts as Acceptable.
  State validate(QString& input, int&) const override {
    if (CRecommendationsList::IsOverrideTextAccepted(input)) return Acceptable;
    return CRecommendationsList::IsOverrideTextPartial(input) ? Intermediate : Invalid;
  }
};

class OverrideDelegate : public reportframework::ReportItemDelegate {
 public:
  using ReportItemDelegate::ReportItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = ReportItemDelegate::createEditor(parent, option, index);
    // The cast gives null for a missing editor or one that is no line edit, which then goes back
    // unchanged. The line edit is the validator's parent and deletes it.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setValidator(new OverrideValidator(line));
    return editor;
  }
};

}  // namespace

// Builds the widgets and their connections only; the person is first looked up in OnInitDialog, so
// the handlers set here must cope with a missing list or controller.
CPersonRecommendationsPage::CPersonRecommendationsPage(bool readOnly, int templateId, int bitmap, bool wizardMode,
                                                       const QString& caption)
    : CTARQPropertyPage(templateId, bitmap, wizardMode, caption), m_readOnly(readOnly) {
  auto* layout = new QVBoxLayout(this);
  if (wizardMode) {
    auto* text = new QLabel(QStringLiteral("This screen shows the calculated recommendations based on the Person's "
                                           "information entered. You can enter, change or delete recommendation "
                                           "override values from this screen."),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);
  }
  layout->addWidget(new QLabel(QStringLiteral("Optional"), this));
  m_grid = new CReportControl(nullptr, this);
  // The key and the text are copied, so the queued call does not depend on the item still
  // existing. With the page as the timer's context, the call is dropped if the page is destroyed
  // first.
  m_grid->GetModel().SetItemEditedHandler([this](reportframework::ReportRecordItem& item, int) {
    const int key = static_cast<int>(item.GetItemData());
    const QString text = item.GetCaption();
    // The grid is refilled after the edit has ended, not inside it.
    QTimer::singleShot(0, this, [this, key, text] { OnOverrideEdited(key, text); });
  });
  layout->addWidget(m_grid, 1);
  m_showAll = new QCheckBox(QStringLiteral("Show &All Nutrients"), this);
  layout->addWidget(m_showAll);
  auto* buttons = new QHBoxLayout;
  m_delete = new QPushButton(QStringLiteral("&Delete Overrides..."), this);
  m_sources = new QPushButton(QStringLiteral("&Source of Calories..."), this);
  // Push buttons in a dialog are auto-default, so without this Enter could press the button that
  // deletes.
  m_delete->setAutoDefault(false);
  // Stays hidden until OnInitDialog finds a person and the page is not read-only.
  m_delete->hide();
  buttons->addWidget(m_delete);
  buttons->addWidget(m_sources);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  LegendRow(this, layout, QStringLiteral("Fat Dependent Nutrients"), m_fatSquare);
  LegendRow(this, layout, QStringLiteral("Calories Dependent Nutrients"), m_caloriesSquare);

  // Both results are written only on acceptance; after a cancel they keep what the caller put in.
  AskSourceOfCalories = [this](CPerson& person, bool readOnlyDialog, CSourceOfCalories& sources,
                               bool& proteinByWeight) {
    CSourceOfCaloriesDialog dialog(person, readOnlyDialog, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    sources = dialog.Controller().Sources();
    proteinByWeight = dialog.Controller().ProteinByWeight();
    return true;
  };

  // Connected to clicked rather than toggled, because setChecked in OnInitDialog emits no clicked:
  // restoring the box neither refills the grid nor writes the preference back.
  connect(m_showAll, &QCheckBox::clicked, this, [this] {
    BuildNutrientKeys();
    FillRows();
    MutablePrefs().ShowAllNutrients = m_showAll->isChecked() ? 1 : 0;
  });
  // When the question is declined the page is neither refilled nor marked as modified.
  connect(m_delete, &QPushButton::clicked, this, [this] {
    if (!m_controller || !m_controller->DeleteOverrides()) return;
    FillRows();
    SetModified();
  });
  connect(m_sources, &QPushButton::clicked, this, [this] {
    CPerson* person = editing::PersonOfPage(*this);
    if (!person || !m_controller || !AskSourceOfCalories) return;
    CSourceOfCalories sources;
    bool byWeight = true;
    if (!AskSourceOfCalories(*person, m_readOnly, sources, byWeight)) return;
    m_controller->ApplySourceOfCalories(sources, byWeight);
    FillRows();
  });
}

CPersonRecommendationsPage::~CPersonRecommendationsPage() = default;

// The list is made after the base class has run, so a FillRows during that call does nothing. The
// box is restored before the keys are built, since BuildNutrientKeys reads it, and the columns are
// built before the rows.
void CPersonRecommendationsPage::OnInitDialog() {
  CPerson* person = editing::PersonOfPage(*this);
  if (person) m_controller = std::make_unique<CPersonRecommendationsController>(*person, m_readOnly);
  CTARQPropertyPage::OnInitDialog();
  if (!person) return;
  m_grid->SetMultipleSelection(false);
  m_grid->setEditTriggers(m_readOnly ? QAbstractItemView::NoEditTriggers
                                     : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                           QAbstractItemView::AnyKeyPressed);
  m_list = std::make_unique<CRecommendationsList>(*person, m_readOnly);
  m_showAll->setChecked(MutablePrefs().ShowAllNutrients != 0);
  BuildNutrientKeys();
  m_list->BuildColumns(m_grid->GetModel());
  // Only the override column gets the validating delegate; the other columns keep the grid's own.
  m_grid->setItemDelegateForColumn(m_list->GetOverrideColumn(),
                                   new OverrideDelegate(m_grid->GetItemModel(), &m_grid->GetPaintManager(), m_grid));
  FillRows();
  m_delete->setVisible(!m_readOnly);
  m_grid->setFocus(Qt::OtherFocusReason);
}

// Replaces m_keys as a whole from the box and the preferences. The grid does not change until
// FillRows runs, so callers run the two in that order.
void CPersonRecommendationsPage::BuildNutrientKeys() {
  // Without an application there are no nutrients to view; all nutrients still list.
  static const CNutrientSelection none;
  const CNutrientSelection* viewed = util::Product().GetNutrientSelection();
  m_keys = CPersonRecommendationsController::BuildNutrientKeys(m_showAll->isChecked(), MutablePrefs(),
                                                               viewed ? *viewed : none);
}

// Does nothing until OnInitDialog has made the list. The model is filled first, then Populate
// brings the view in line with it.
void CPersonRecommendationsPage::FillRows() {
  if (!m_list) return;
  m_list->FillRows(m_grid->GetModel(), m_keys);
  m_grid->Populate();
}

// Refills on each activation, as the person may have been changed on another page in the meantime.
bool CPersonRecommendationsPage::OnSetActive() {
  FillRows();
  return CTARQPropertyPage::OnSetActive();
}

// The refill runs whether or not the override was taken, so a text that was not is replaced by
// what the list reports. The calories check comes before it, so nutrients recomputed there show in
// the same refill.
void CPersonRecommendationsPage::OnOverrideEdited(int nutrientKey, const QString& text) {
  if (!m_list) return;
  if (m_list->CommitOverride(nutrientKey, text, MutablePrefs().PercentOverrideTolerance)) {
    SetModified();
    PageValidationInfo info;
    ValidateData(info);  // may ask about the calorie-dependent nutrients at once
  }
  RefreshList(true);
}

// Row and column are read before the refill, which can lose the current index; without one, row 0
// and the override column serve. After an edit in row 4, with row 5 not editable and row 6
// editable, the focus lands on row 6.
void CPersonRecommendationsPage::RefreshList(bool moveOn) {
  const QModelIndex current = m_grid->currentIndex();
  const int row = current.isValid() ? current.row() : 0;
  const int column = current.isValid() ? current.column() : (m_list ? m_list->GetOverrideColumn() : 0);
  FillRows();
  if (!moveOn) return;
  const int next = CPersonRecommendationsController::NextEditableRow(m_grid->GetModel(), row, column);
  m_grid->setCurrentIndex(m_grid->GetItemModel().index(next, column));
}

// Returns true on every path: the question about the calories may change values but does not hold
// the user on the page.
bool CPersonRecommendationsPage::ValidateData(PageValidationInfo&) {
  if (!IsInitialized() || m_readOnly || !m_controller) return true;
  m_controller->CheckCalories(MutablePrefs().PercentOverrideTolerance);
  return true;
}

// The squares are children of the page, so their geometry is already in the page's coordinates.
// The base class paints first, otherwise its background could cover the colours.
void CPersonRecommendationsPage::paintEvent(QPaintEvent* event) {
  CTARQPropertyPage::paintEvent(event);
  QPainter painter(this);
  painter.fillRect(m_fatSquare->geometry(), ColourOf(CRecommendationsList::kFatDependent));
  painter.fillRect(m_caloriesSquare->geometry(), ColourOf(CRecommendationsList::kCalorieDependent));
}
