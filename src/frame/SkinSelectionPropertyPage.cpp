/*
 * Builds the dialog's widgets and passes what the user does with them to the model, which changes
 * the frame's skin straight away. Data flows back one way: ReloadStyles fills the list from the
 * model, ShowStyle fills the two boxes, and UpdateBoxes enables them. Since filling a widget
 * raises the same signals as a user's choice, the list and box handlers ask Choosing first. Run
 * wraps all this with a copy of the skin taken beforehand, which Finish puts back unless the
 * dialog was accepted.
 */
#include "frame/SkinSelectionPropertyPage.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <iterator>

#include "frame/TARQMainFrame.h"
#include "windowbase/InitialFocus.h"

namespace {

// The radio groups start on "Vista" and "Native WinXP".
constexpr int kInitialDefaultSkin = 3;
constexpr int kInitialTaskPanelTheme = 3;

// Button ids and positions in the returned list both follow the order of the texts. The callers
// rely on it, because the position is what the model receives as skin or theme index; reordering
// the texts changes what a radio does.
QList<QRadioButton*> RadioGroup(QWidget* owner, QBoxLayout* layout, const QStringList& texts) {
  auto* group = new QButtonGroup(owner);
  QList<QRadioButton*> radios;
  for (const QString& text : texts) {
    auto* radio = new QRadioButton(text, owner);
    group->addButton(radio, static_cast<int>(radios.size()));
    layout->addWidget(radio);
    radios << radio;
  }
  return radios;
}

}  // namespace

CSkinSelectionPropertyPage::CSkinSelectionPropertyPage(CTARQMainFrame& frame, QWidget* parent)
    : CTARQDialog(kDialogId, parent),
      m_model(frame.Skin(), [&frame] { frame.RefreshSkin(); }),
      m_list(new QListWidget(this)),
      m_sizes(new QComboBox(this)),
      m_colors(new QComboBox(this)),
      m_applyFrame(new QCheckBox(QStringLiteral("Apply frame skin"), this)),
      m_applyMetrics(new QCheckBox(QStringLiteral("Apply metrics"), this)),
      m_applyColors(new QCheckBox(QStringLiteral("Apply colors"), this)) {
  setWindowTitle(QStringLiteral("Skins and Style"));

  auto* styles = new QGroupBox(QStringLiteral("Styles"), this);
  auto* stylesLayout = new QVBoxLayout(styles);
  auto* sourceRow = new QHBoxLayout;
  m_sources = RadioGroup(styles, sourceRow, {QStringLiteral("Local Styles"), QStringLiteral("System Styles")});
  stylesLayout->addLayout(sourceRow);
  stylesLayout->addWidget(m_list, 1);
  auto* options = new QHBoxLayout;
  options->addWidget(m_applyFrame);
  options->addWidget(m_applyMetrics);
  options->addWidget(m_applyColors);
  stylesLayout->addLayout(options);
  auto* boxes = new QFormLayout;
  boxes->addRow(QStringLiteral("Font size:"), m_sizes);
  boxes->addRow(QStringLiteral("Color scheme:"), m_colors);
  stylesLayout->addLayout(boxes);

  auto* defaults = new QGroupBox(QStringLiteral("Default Skins"), this);
  auto* defaultsLayout = new QVBoxLayout(defaults);
  m_defaultSkins = RadioGroup(defaults, defaultsLayout,
                              {QStringLiteral("Office 2007"), QStringLiteral("Luna"), QStringLiteral("Royale"),
                               QStringLiteral("Vista"), QStringLiteral("Default")});
  auto* themes = new QGroupBox(QStringLiteral("Task Panel Theme"), this);
  auto* themesLayout = new QVBoxLayout(themes);
  m_taskPanelThemes = RadioGroup(
      themes, themesLayout,
      {QStringLiteral("Office 2000"), QStringLiteral("Office XP"), QStringLiteral("Office 2003"),
       QStringLiteral("Native WinXP"), QStringLiteral("Blue"), QStringLiteral("Olive"), QStringLiteral("Metallic")});

  // The list, its options and boxes were made first: Tab meets them after the choice of styles
  // above them, as the eye does, and before the skins beside them.
  windowbase::ChainTabOrder({m_sources.back(), m_list, m_applyFrame, m_applyMetrics, m_applyColors, m_sizes, m_colors});

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* right = new QVBoxLayout;
  right->addWidget(defaults);
  right->addWidget(themes);
  right->addStretch();
  auto* columns = new QHBoxLayout;
  columns->addWidget(styles, 1);
  columns->addLayout(right);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addWidget(buttons);

  // These set the starting marks alone: setChecked does not raise clicked, the signal the radios
  // are connected to, so opening the dialog does not apply a default skin or a panel theme.
  m_sources[0]->setChecked(true);
  m_defaultSkins[kInitialDefaultSkin]->setChecked(true);
  m_taskPanelThemes[kInitialTaskPanelTheme]->setChecked(true);

  for (QRadioButton* radio : m_sources) connect(radio, &QRadioButton::clicked, this, [this] { ReloadStyles(); });
  for (int i = 0; i < m_defaultSkins.size(); ++i)
    connect(m_defaultSkins[i], &QRadioButton::clicked, this, [this, i] { m_model.SetDefaultSkin(i); });
  for (int i = 0; i < m_taskPanelThemes.size(); ++i)
    connect(m_taskPanelThemes[i], &QRadioButton::clicked, this, [this, i] { m_model.SetTaskPanelTheme(i); });
  connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!Choosing()) return;
    // SelectStyle has already picked the first colour and size and applied them when ShowStyle
    // copies the rows to the boxes, so the order matters: the other way round the boxes would show
    // the previous package.
    m_model.SelectStyle(row);
    ShowStyle();
  });
  connect(m_colors, &QComboBox::currentIndexChanged, this, [this](int row) {
    if (Choosing()) m_model.SelectColor(row);
  });
  connect(m_sizes, &QComboBox::currentIndexChanged, this, [this](int row) {
    if (Choosing()) m_model.SelectSize(row);
  });
  connect(m_applyFrame, &QCheckBox::clicked, this, [this](bool on) { m_model.SetApplyFrame(on); });
  connect(m_applyMetrics, &QCheckBox::clicked, this, [this](bool on) {
    // The model comes first, because UpdateBoxes reads the option back from it to enable or grey
    // the size box.
    m_model.SetApplyMetrics(on);
    UpdateBoxes();
  });
  connect(m_applyColors, &QCheckBox::clicked, this, [this](bool on) {
    m_model.SetApplyColors(on);
    UpdateBoxes();
  });
}

int CSkinSelectionPropertyPage::Run(CTARQMainFrame& frame) {
  // A copy, not a reference, and taken before the dialog exists, since every choice writes to the
  // frame's skin at once. The parameter frame does not get in the way of the namespace here: a
  // name before "::" is looked up among namespaces and types.
  const frame::CFrameSkin before = frame.Skin();
  CSkinSelectionPropertyPage dialog(frame, &frame);
  const int result = dialog.exec();
  Finish(frame, result, before);
  return result;
}

void CSkinSelectionPropertyPage::Finish(CTARQMainFrame& frame, int result, const frame::CFrameSkin& before) {
  if (result == QDialog::Accepted) {
    frame.SaveSkinPreferences();
    return;
  }
  // Assigns into the frame's own skin object, so all the choices made in the dialog are undone
  // together; the refresh then makes the frame show it.
  frame.Skin() = before;
  frame.RefreshSkin();
}

void CSkinSelectionPropertyPage::OnInitDialog() {
  CTARQDialog::OnInitDialog();
  // The boxes take their marks from the skin in use. They are connected through clicked, which
  // setChecked does not raise, so nothing is written back.
  m_applyMetrics->setChecked(m_model.ApplyMetrics());
  m_applyFrame->setChecked(m_model.ApplyFrame());
  m_applyColors->setChecked(m_model.ApplyColors());
  ReloadStyles();
}

bool CSkinSelectionPropertyPage::Choosing() const { return !m_filling && isVisible(); }

void CSkinSelectionPropertyPage::ReloadStyles() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_model.ReloadStyles(m_sources[1]->isChecked() ? frame::CSkinSelectionModel::SystemStyles
                                                 : frame::CSkinSelectionModel::LocalStyles);
  {
    // Clearing and filling the list may move its current row, and each move would reach
    // SelectStyle. The blocker ends with this scope, before ShowStyle, which guards the boxes with
    // m_filling instead.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (const frame::SkinInfo& style : m_model.Styles()) m_list->addItem(style.displayName);
    m_list->setCurrentRow(-1);
  }
  ShowStyle();
  QApplication::restoreOverrideCursor();
}

// The colour and size boxes as the model holds them.
void CSkinSelectionPropertyPage::ShowStyle() {
  // clear() moves a box to row -1 and the first addItem moves it to 0. Without the flag these
  // would reach SelectColor and SelectSize, overwrite the rows the model holds before they are
  // read below, and load themes on the way.
  m_filling = true;
  m_colors->clear();
  m_sizes->clear();
  for (const auto& row : m_model.ColorRows()) m_colors->addItem(row.text);
  for (const auto& row : m_model.SizeRows()) m_sizes->addItem(row.text);
  m_colors->setCurrentIndex(m_model.ColorRow());
  m_sizes->setCurrentIndex(m_model.SizeRow());
  m_filling = false;
  UpdateBoxes();
}

// A box is usable when a package is selected and its option is on; with no package both are greyed
// whatever the options say.
void CSkinSelectionPropertyPage::UpdateBoxes() {
  const bool selected = m_model.SelectedStyle() >= 0;
  m_sizes->setEnabled(selected && m_model.ApplyMetrics());
  m_colors->setEnabled(selected && m_model.ApplyColors());
}
