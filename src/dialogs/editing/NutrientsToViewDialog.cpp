/*
 * Lets the user choose the nutrients to show and keep that choice in nutrient files. A button or
 * the check box calls a step of the presenter, and ShowPresenter then copies the presenter's state
 * back into the widgets, so the widgets hold nothing that must be read at the end. OK goes through
 * accept, which closes only when the presenter agrees. EditNutrientsToView runs the dialog on the
 * application's current settings and hands the result back after OK.
 */
#include "dialogs/editing/NutrientsToViewDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/TARQApp.h"
#include "dialogs/editing/SelectedNutrientsToViewListBox.h"
#include "dialogs/maintenance/DialogControls.h"
#include "dialogs/maintenance/NutrientSelectionDialog.h"
#include "dialogs/maintenance/UpdateListBoxFromDisplaySet.h"
#include "settings/Preferences.h"
#include "windowbase/InitialFocus.h"

using maintenance::Named;

CNutrientsToViewDialog::CNutrientsToViewDialog(const CNutrientSelection& selection, int showCategories,
                                               const QString& currentFile, const QString& filesFolder,
                                               const QString& temporaryFile, QWidget* parent)
    : CTARQDialog(kDialogId, parent),
      m_presenter(selection, showCategories, currentFile, filesFolder, temporaryFile),
      m_showCategories(Named(new QCheckBox(QStringLiteral("Show Categories"), this), 2032)),
      m_file(Named(new QLabel(this), 1288)),
      m_list(Named(new CSelectedNutrientsToViewListBox(this), 1000)) {
  setWindowTitle(QStringLiteral("Nutrients to View"));
  // The arguments are overwritten only after OK, so a cancelled selection dialog returns false
  // with both unchanged, as SelectionEditor demands.
  m_presenter.SetSelectionEditor([this](CNutrientSelection& edited, int& show) {
    CNutrientSelectionDialog dialog(edited, show, true, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    edited = dialog.GetSelection();
    show = dialog.GetShowCategories();
    return true;
  });

  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(new QLabel(QStringLiteral("Current File:"), this));
  m_file->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A long path must not widen the dialog: it is cut, and shown whole as the tooltip.
  m_file->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  fileRow->addWidget(m_file, 1);
  left->addLayout(fileRow);
  left->addWidget(m_list, 1);
  left->addWidget(m_showCategories);
  layout->addLayout(left, 1);
  auto* buttons = new QVBoxLayout;
  // GetButton finds a button by its number as object name, so an id changed here must change in
  // the connections and in ShowPresenter too; otherwise findChild gives null there.
  const struct {
    int id;
    const char* text;
  } texts[] = {{1197, "&Edit"},    {1514, "&New"}, {1513, "Se&lect"}, {1029, "&Save"},
               {1510, "Save &As"}, {1106, "&OK"},  {2, "&Cancel"}};
  for (const auto& t : texts) {
    auto* button = Named(new QPushButton(QString::fromUtf8(t.text), this), t.id);
    // No button is the default: Enter alone closes nothing.
    button->setAutoDefault(false);
    // The stretch goes in just before OK and so pushes OK and Cancel to the bottom of the column.
    if (t.id == 1106) buttons->addStretch(1);
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);
  resize(560, 480);
  // Made before the list above it: Tab meets it after the list all the same, as the eye does.
  // (Once the buttons after it are made: a move to the end of the chain would wrap it round to
  // the check box, which Qt takes for the order already set.)
  windowbase::ChainTabOrder({m_list, m_showCategories});

  // The step's answer is not used: the widgets are refreshed after a cancelled or failed step too.
  // The connections copy this lambda, which holds only the dialog's pointer, so it may be called
  // after the constructor has ended.
  const auto run = [this](bool (editing::CNutrientsToViewPresenter::*step)()) {
    (m_presenter.*step)();
    ShowPresenter();
  };
  connect(GetButton(1197), &QPushButton::clicked, this, [run] { run(&editing::CNutrientsToViewPresenter::Edit); });
  connect(GetButton(1514), &QPushButton::clicked, this, [run] { run(&editing::CNutrientsToViewPresenter::New); });
  connect(GetButton(1513), &QPushButton::clicked, this, [run] { run(&editing::CNutrientsToViewPresenter::Select); });
  connect(GetButton(1029), &QPushButton::clicked, this, [run] { run(&editing::CNutrientsToViewPresenter::Save); });
  connect(GetButton(1510), &QPushButton::clicked, this, [run] { run(&editing::CNutrientsToViewPresenter::SaveAs); });
  connect(GetButton(1106), &QPushButton::clicked, this, &CNutrientsToViewDialog::accept);
  connect(GetButton(2), &QPushButton::clicked, this, &CNutrientsToViewDialog::reject);
  connect(m_showCategories, &QCheckBox::toggled, this, [this](bool show) {
    m_presenter.SetShowCategories(show ? 1 : 0);
    ShowPresenter();
  });
  // Must come after the buttons are made, because ShowPresenter dereferences the Save and OK
  // buttons.
  ShowPresenter();
}

QPushButton* CNutrientsToViewDialog::GetButton(int id) const { return findChild<QPushButton*>(QString::number(id)); }

void CNutrientsToViewDialog::ShowPresenter() {
  {
    // Without the blocker a changed check mark would emit toggled, whose handler writes the choice
    // to the presenter and calls ShowPresenter again from inside itself.
    const QSignalBlocker quiet(m_showCategories);
    m_showCategories->setChecked(m_presenter.GetShowCategories() == 1);
  }
  m_file->setText(m_presenter.GetFileText());
  m_file->setToolTip(m_presenter.GetFileText());
  CUpdateListBoxFromDisplaySet()(*m_list, m_presenter.GetSelection(), m_presenter.GetShowCategories() == 1);
  GetButton(1029)->setEnabled(m_presenter.IsSaveEnabled());
  GetButton(1106)->setEnabled(m_presenter.IsOkEnabled());
}

// Ok may ask about unsaved changes and write a file; when it answers false the dialog stays open.
void CNutrientsToViewDialog::accept() {
  if (!m_presenter.Ok()) {
    ShowPresenter();
    return;
  }
  CTARQDialog::accept();
}

namespace editing {

bool EditNutrientsToView(CTARQApp& app, QWidget* parent) {
  CPreferences* preferences = app.GetPreferences();
  if (!preferences) return false;
  // The dialogs open in the folder the settings name for nutrient files, else the user's own.
  QString folder = preferences->NutrientFilesFolderPath.isEmpty() ? app.GetNutrientFilesFolder()
                                                                  : preferences->NutrientFilesFolderPath;
  // The presenter gives the file dialogs this path with no file name after it, so the folder gets
  // a closing slash: "data/nut" becomes "data/nut/". An empty folder stays empty, since a lone
  // slash would mean the root.
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  CNutrientsToViewDialog dialog(app.GetNutrientSelection(), preferences->ShowNutrientCategories,
                                preferences->GetSelectedNutrientsToViewFileName(), folder,
                                app.GetTempNutrientListPath(), parent);
  // Cancel leaves the application's choice alone, but a file already written with Save or Save As
  // stays written.
  if (dialog.exec() != QDialog::Accepted) return false;
  app.ApplyNutrientsToView(dialog.GetShowCategories(), dialog.GetFileText(), dialog.IsTemporaryFile());
  return true;
}

}  // namespace editing
