/*
 * Shows the recipe's HACCP selection as text and lets the user change its heading level or edit
 * the selection. The controller works directly on the recipe's own list, so a level change reaches
 * the recipe at once, while the edit dialog gets a copy that is taken over only after OK. Both
 * paths mark the groups stale and then call RebuildHACCPText, which is also run whenever the page
 * becomes active.
 */
#include "dialogs/editing/RecipeHACCPPage.h"

#include <QFontMetrics>
#include <QFormLayout>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "food/Recipe.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

namespace {

bool RunEditHACCPDialog(CSelectedHACCPsList& copy, bool readOnly, QWidget* parent) {
  CEditHACCPDialog dialog(copy, readOnly, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The dialog's selection is brought back into the caller's copy only after OK; on cancel the
  // copy is not written here.
  copy.Copy(dialog.GetSelection());
  copy.SetGroupsStale();
  return true;
}

}  // namespace

CRecipeHACCPPage::CRecipeHACCPPage(CRecipe& recipe, int bitmap, bool readOnly, bool wizard,
                                   CRecipeHACCPController::Rebuild rebuild, RunEditDialog runEdit)
    : CControlledPage(kTemplate, bitmap, wizard, QStringLiteral("HACCP")),
      m_recipe(recipe),
      m_readOnly(readOnly),
      m_controller(recipe.GetSelectedHACCPs(), std::move(rebuild)),
      m_runEdit(runEdit ? std::move(runEdit) : RunEditDialog(&RunEditHACCPDialog)) {
  auto* form = new QFormLayout(this);
  m_level = new QSpinBox(this);
  m_level->setRange(CRecipeHACCPController::kMinLevel, CRecipeHACCPController::kMaxLevel);
  form->addRow(QStringLiteral("Heading Level:"), m_level);
  m_list = new QPlainTextEdit(this);
  m_list->setReadOnly(true);
  // The controller has already broken the lines to the edit's width, so the edit must not wrap
  // them a second time.
  m_list->setLineWrapMode(QPlainTextEdit::NoWrap);
  form->addRow(QStringLiteral("HACCP List:"), m_list);
  m_edit = new QPushButton(QStringLiteral("&Edit..."), this);
  form->addRow(QString(), m_edit);
  RegisterControl(kLevel, m_level);
  // The spin box is both the number field and its arrows, so two control ids lead to the same
  // widget.
  RegisterControl(kSpin, m_level);
  RegisterControl(kList, m_list);
  RegisterControl(kEdit, m_edit);
  connect(m_level, qOverload<int>(&QSpinBox::valueChanged), this, [this](int level) {
    if (IsInitialized()) SetHeadingLevel(level);
  });
  connect(m_edit, &QPushButton::clicked, this, &CRecipeHACCPPage::EditHACCP);
}

void CRecipeHACCPPage::OnInitDialog() {
  CControlledPage::OnInitDialog();
  const int level = CRecipeHACCPController::ClampLevel(util::Preferences().HACCPHeadingLevel);
  // The recipe takes the user's level, so that it is saved with it.
  if (m_recipe.GetHACCPHeadingLevel() != level) m_controller.SetHeadingLevel(level);
  {
    // Without the blocker, setting the value could run SetHeadingLevel, which writes the
    // preference and rebuilds the text while the page is still being set up.
    const QSignalBlocker quiet(m_level);
    m_level->setValue(level);
  }
  SetInitialized(true);
}

bool CRecipeHACCPPage::OnSetActive() {
  // Rebuilding on activation wraps the text to the width the edit has at that moment.
  RebuildHACCPText();
  return CControlledPage::OnSetActive();
}

void CRecipeHACCPPage::SetHeadingLevel(int level) {
  const int used = m_controller.SetHeadingLevel(level);
  util::Preferences().HACCPHeadingLevel = used;
  // A level from the spin box already matches. A direct call with 7 uses 5, and moving the spin
  // box there may call this method once more with 5, where the values agree and it ends.
  if (m_level->value() != used) m_level->setValue(used);
  RebuildHACCPText();
}

void CRecipeHACCPPage::RebuildHACCPText() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const QFontMetrics metrics(m_list->font());
  // Measures the first count characters in the edit's own font, so the line breaks agree with what
  // is drawn.
  const auto measure = [&metrics](const QString& text, int count) {
    return QSize(metrics.horizontalAdvance(text.left(count)), metrics.height());
  };
  // The width inside the edit's frame and margins.
  const int width = m_list->viewport()->width() - 2 * static_cast<int>(m_list->document()->documentMargin());
  m_list->setPlainText(m_controller.BuildText(width, measure));
  QGuiApplication::restoreOverrideCursor();
}

void CRecipeHACCPPage::EditHACCP() {
  CSelectedHACCPsList copy;
  copy.Copy(m_recipe.GetSelectedHACCPs());
  if (!m_runEdit(copy, m_readOnly, this)) return;
  CLongVector keys;
  copy.GetKeys(keys);
  // Only the keys are taken from the copy. The recipe's groups still belong to the old keys, so
  // they are marked stale before the text is rebuilt.
  m_recipe.GetSelectedHACCPs().SetKeys(keys);
  m_recipe.GetSelectedHACCPs().SetGroupsStale();
  RebuildHACCPText();
}
