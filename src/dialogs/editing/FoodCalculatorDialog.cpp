/*
 * Puts the calculator into a non-modal window with a tolerance field and three groups of figures,
 * each with a check box for missing values. A change by the user is copied into m_calculator by
 * ReadControls and announced with InputsChanged; the figures themselves change only when
 * Recalculate is called. m_figures links each control id to its label, so one loop can refresh
 * them all.
 */
#include "dialogs/editing/FoodCalculatorDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "settings/Preferences.h"
#include "settings/Product.h"

using editing::CFoodCalculator;

CFoodCalculatorDialog::CFoodCalculatorDialog(const CBaseFoodInterface* food, QWidget* parent)
    : CTARQDialog(kDialogId, parent), m_calculator(food) {
  setWindowTitle(QStringLiteral("Check Components"));
  setModal(false);
  // Loaded before any widget is built, because the tolerance field and the check boxes take their
  // first values from the calculator.
  m_calculator.Load(util::Preferences());

  auto* layout = new QVBoxLayout(this);
  auto* tolerances = new QGroupBox(QStringLiteral("Tolerances"));
  auto* toleranceRow = new QHBoxLayout(tolerances);
  m_tolerance = new QLineEdit(QString::number(m_calculator.GetTolerance()));
  m_tolerance->setValidator(new QIntValidator(0, 1000, m_tolerance));
  m_tolerance->setMaximumWidth(50);
  toleranceRow->addWidget(m_tolerance);
  toleranceRow->addWidget(new QLabel(QStringLiteral("%")));
  toleranceRow->addWidget(
      new QLabel(QStringLiteral("Use this percentage when checking if Estimated values exceed Actual values")));
  layout->addWidget(tolerances);

  struct Figure {
    const char* caption;
    int id;
  };
  // Builds one group: captions in row 0, figures in row 1 and the check box in row 2. box is a
  // reference to the member pointer, so the call also sets m_missingCalories, m_missingFat or
  // m_missingWeight, which ReadControls needs.
  auto group = [this, layout](const char* title, std::initializer_list<Figure> figures, QCheckBox*& box, int boxId,
                              bool checked) {
    auto* frame = new QGroupBox(QString::fromLatin1(title));
    auto* grid = new QGridLayout(frame);
    int column = 0;
    for (const Figure& figure : figures) {
      auto* caption = new QLabel(QString::fromLatin1(figure.caption));
      auto* value = new QLabel;
      value->setObjectName(QString::number(figure.id));
      value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      value->setMinimumWidth(60);
      value->setFrameShape(QFrame::StyledPanel);
      grid->addWidget(caption, 0, column);
      grid->addWidget(value, 1, column);
      m_figures.insert(figure.id, value);
      ++column;
    }
    box = new QCheckBox(QStringLiteral("Interpret missing values as 0"));
    box->setObjectName(QString::number(boxId));
    box->setChecked(checked);
    // column has counted the figures by now, so the check box spans the full width: 7 columns for
    // the calorie group, 9 for weight.
    grid->addWidget(box, 2, 0, 1, column);
    layout->addWidget(frame);
    // clicked comes only from the user, not from setChecked. The handler captures just this, since
    // box and the other locals are gone by the time it runs.
    connect(box, &QCheckBox::clicked, this, [this] {
      ReadControls();
      Q_EMIT InputsChanged();
    });
  };
  group("Caloriess estimatated using 4-4-9-7",
        {{"Protein", CFoodCalculator::kCaloriesProtein},
         {"Carbs", CFoodCalculator::kCaloriesCarbs},
         {"Fat", CFoodCalculator::kCaloriesFat},
         {"Alcohol", CFoodCalculator::kCaloriesAlcohol},
         {"Calories Estimated", CFoodCalculator::kCaloriesEstimated},
         {"Calories Entered", CFoodCalculator::kCaloriesEntered},
         {"%Difference", CFoodCalculator::kCaloriesDifference}},
        m_missingCalories, CFoodCalculator::kMissingCalories, m_calculator.missingCaloriesAsZero);
  group("Total Fat estimated by summing components",
        {{"Saturated", CFoodCalculator::kFatSaturated},
         {"Mono", CFoodCalculator::kFatMono},
         {"Poly", CFoodCalculator::kFatPoly},
         {"Trans", CFoodCalculator::kFatTrans},
         {"Total Fat Estimated", CFoodCalculator::kFatEstimated},
         {"Total Fat Entered", CFoodCalculator::kFatEntered},
         {"%Difference", CFoodCalculator::kFatDifference}},
        m_missingFat, CFoodCalculator::kMissingFat, m_calculator.missingFatAsZero);
  group("Weight estimated by summing components",
        {{"Protein", CFoodCalculator::kWeightProtein},
         {"Fat", CFoodCalculator::kWeightFat},
         {"Carbs", CFoodCalculator::kWeightCarbs},
         {"Alcohol", CFoodCalculator::kWeightAlcohol},
         {"Water", CFoodCalculator::kWeightWater},
         {"Ash", CFoodCalculator::kWeightAsh},
         {"Weight Estimated", CFoodCalculator::kWeightEstimated},
         {"Weight Entered", CFoodCalculator::kWeightEntered},
         {"%Difference", CFoodCalculator::kWeightDifference}},
        m_missingWeight, CFoodCalculator::kMissingWeight, m_calculator.missingWeightAsZero);

  // Connected after the groups exist, because ReadControls reads all three check boxes along with
  // the tolerance.
  connect(m_tolerance, &QLineEdit::textChanged, this, [this] {
    ReadControls();
    Q_EMIT InputsChanged();
  });
}

void CFoodCalculatorDialog::ReadControls() {
  // An empty field, as while a number is being retyped, keeps the last tolerance in force.
  m_calculator.SetToleranceText(m_tolerance->text());
  m_calculator.missingCaloriesAsZero = m_missingCalories->isChecked();
  m_calculator.missingFatAsZero = m_missingFat->isChecked();
  m_calculator.missingWeightAsZero = m_missingWeight->isChecked();
}

// Reads the controls first, so the run uses what is on screen, and passes the shared preferences,
// so each run also saves the settings. Every label is then set again from the fresh results.
void CFoodCalculatorDialog::Recalculate() {
  ReadControls();
  m_calculator.Recalculate(&util::Preferences());
  for (auto it = m_figures.cbegin(); it != m_figures.cend(); ++it) {
    it.value()->setText(m_calculator.FigureText(it.key()));
    const COLORREF color = m_calculator.FigureColor(it.key());
    // An unset colour clears the style sheet, so the label returns to its normal text colour.
    // Otherwise the colour is written as a hex name; kRed, with 198, 12, 33, gives "color:
    // #c60c21;".
    it.value()->setStyleSheet(
        color == 0xFFFFFFFF ? QString() : QStringLiteral("color: %1;").arg(platform::ColorFromColorRef(color).name()));
  }
  update();
}
