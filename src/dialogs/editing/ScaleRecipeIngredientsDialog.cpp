#include "dialogs/editing/ScaleRecipeIngredientsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"
#include "platform/Prompt.h"
#include "reference/ReferenceLists.h"
#include "util/DisplayTexts.h"

CScaleRecipeIngredientsDialog::CScaleRecipeIngredientsDialog(const CBaseFoodInterface& recipe, QWidget* parent)
    : CTARQDialog(kDialogId, parent), m_recipe(recipe) {
  setWindowTitle(QStringLiteral("Scale Ingredients"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Scale Ingredients:")));
  auto* grid = new QGridLayout;
  m_makes = new QRadioButton(QStringLiteral("Recipe makes"));
  // The weight is the raw weight of the items (the window's "Weight"), not the served "Yield".
  m_weighs = new QRadioButton(QStringLiteral("Recipe weighs (raw)"));
  m_servings = new QLineEdit;
  m_servings->setObjectName(QStringLiteral("servings"));
  m_weight = new QLineEdit;
  m_weight->setObjectName(QStringLiteral("weight"));
  m_measure = new QComboBox;
  for (int i = 0; i < GetMeasureCount(); ++i) {
    const CMeasureInfo measure = GetMeasureInfoAt(i);
    if (!measure.IsWeightMeasure()) continue;
    m_measure->addItem(measure.GetName(), measure.GetMeasureKey());
    if (measure.GetMeasureKey() == 8) m_measure->setCurrentIndex(m_measure->count() - 1);
  }
  grid->addWidget(m_makes, 0, 0);
  grid->addWidget(m_servings, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("servings")), 0, 2);
  grid->addWidget(m_weighs, 1, 0);
  grid->addWidget(m_weight, 1, 1);
  grid->addWidget(m_measure, 1, 2);
  layout->addLayout(grid);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &CScaleRecipeIngredientsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CScaleRecipeIngredientsDialog::reject);
  layout->addWidget(buttons);

  switch (editing::InitialScaleChoice(recipe)) {
    case editing::ScaleChoice::Servings:
      m_makes->setChecked(true);
      break;
    case editing::ScaleChoice::Weight:
      m_weighs->setChecked(true);
      break;
    default:
      break;
  }
  // What the recipe makes now: the keyboard starts there, and the new count typed replaces it.
  if (const auto* asRecipe = dynamic_cast<const CRecipe*>(&recipe)) {
    // At the yield shown, as the recipe's window counts them (the count the target is scaled by).
    const double servings = asRecipe->GetServings(CNutrientFormatOption::kApplyBoth);
    // With two decimals at most, as the recipe's window shows its count.
    if (servings > 0.0) m_servings->setText(FormatNumberText(servings, 2, true));
  }
  connect(m_makes, &QRadioButton::clicked, this, &CScaleRecipeIngredientsDialog::UpdateEnabling);
  connect(m_weighs, &QRadioButton::clicked, this, &CScaleRecipeIngredientsDialog::UpdateEnabling);
  UpdateEnabling();
}

editing::ScaleChoice CScaleRecipeIngredientsDialog::Choice() const {
  if (m_makes->isChecked()) return editing::ScaleChoice::Servings;
  if (m_weighs->isChecked()) return editing::ScaleChoice::Weight;
  return editing::ScaleChoice::None;
}

void CScaleRecipeIngredientsDialog::UpdateEnabling() {
  const bool servings = Choice() == editing::ScaleChoice::Servings;
  m_servings->setEnabled(servings);
  m_weight->setEnabled(!servings);
  m_measure->setEnabled(!servings);
}

// Without a usable target the dialog says why and stays open, the keyboard back in the field to
// mend, its text selected.
void CScaleRecipeIngredientsDialog::accept() {
  const editing::ScaleTarget target = editing::ReadScaleTarget(m_recipe, Choice(), m_servings->text(), m_weight->text(),
                                                               m_measure->currentData().toInt());
  if (target.grams <= 0.0) {
    platform::ShowMessage(target.problem, platform::PromptIcon::Warning);
    QLineEdit* field = Choice() == editing::ScaleChoice::Weight ? m_weight : m_servings;
    if (field->isEnabled()) {
      field->setFocus(Qt::OtherFocusReason);
      field->selectAll();
    }
    return;
  }
  m_result = target.grams;
  CTARQDialog::accept();
}
