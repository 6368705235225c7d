#include "report/documents/RecipeReportFormView.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/BaseFoodDocument.h"
#include "food/Recipe.h"
#include "report/documents/DocumentWindowParts.h"
#include "report/documents/RecipeReportChildFrame.h"
#include "report/documents/RecipeReportView.h"
#include "report/framework/FoodlistDocumentReportView.h"
#include "settings/AppContext.h"
#include "settings/Preferences.h"
#include "windowbase/ItemEditCommands.h"

namespace reportdocuments {

CRecipeReportFormView::CRecipeReportFormView(QWidget* parent) : QWidget(parent) {
  setObjectName(QString::number(kFormId));
  auto* searchLabel = new QLabel(QLatin1String(kSearchLabel), this);
  searchLabel->setObjectName(QStringLiteral("1392"));
  m_search = new QLineEdit(this);
  m_search->setObjectName(QStringLiteral("1235"));
  searchLabel->setBuddy(m_search);
  m_edit = MakeFormButton(tr("Edi&t Recipe..."), 1510, this);
  m_searchButton = MakeFormButton(tr("&Search..."), 1009, this);
  m_more = MakeFormButton(tr("&More..."), 1010, this);

  m_info = new QGroupBox(QLatin1String(kInfoTitle), this);
  m_info->setObjectName(QStringLiteral("2134"));
  m_servings = MakeFormText(1228, m_info);
  m_weight = MakeFormText(1168, m_info);
  m_cost = MakeFormText(1174, m_info);
  m_yields = MakeFormText(1175, m_info);
  m_yields->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* infoLayout = new QVBoxLayout(m_info);
  infoLayout->setSpacing(2);
  for (QLabel* line : {m_servings, m_weight, m_cost, m_yields}) infoLayout->addWidget(line);
  infoLayout->addStretch(1);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_edit);
  buttons->addStretch(1);
  buttons->addWidget(m_searchButton);
  buttons->addWidget(m_more);
  auto* left = new QVBoxLayout;
  left->addWidget(searchLabel);
  left->addWidget(m_search);
  left->addLayout(buttons);
  left->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->addLayout(left);
  layout->addWidget(m_info, 0, Qt::AlignTop);
  layout->addStretch(1);
  m_search->setMinimumWidth(280);

  connect(m_searchButton, &QPushButton::clicked, this, &CRecipeReportFormView::OnSearch);
  connect(m_more, &QPushButton::clicked, this, &CRecipeReportFormView::OnMore);
  connect(m_edit, &QPushButton::clicked, this, &CRecipeReportFormView::OnEditRecipe);
  connect(m_search, &QLineEdit::textChanged, this, [this] {
    m_controller.OnSearchTextChanged();
    ShowState();
  });
  m_search->installEventFilter(this);
  AddKeys();
  ShowState();
}

CRecipeReportFormView::~CRecipeReportFormView() = default;

void CRecipeReportFormView::AddKeys() {
  AddDocumentFormKeys(
      *this, [this](int command) { RunCommand(command); }, [this](int command) { RunSearchCommand(command); },
      [this] { OnEnter(); });
}

bool CRecipeReportFormView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_search && event->type() == QEvent::FocusIn) {
    m_controller.OnSearchFocus();
    ShowState();
  }
  return QWidget::eventFilter(watched, event);
}

void CRecipeReportFormView::OnInitialUpdate() {
  RefreshHeader();
  const CBaseFoodDocument* document = m_view ? dynamic_cast<CBaseFoodDocument*>(m_view->GetViewDocument()) : nullptr;
  const CBaseFoodInterface* recipe = document ? document->GetBaseFood() : nullptr;
  m_controller.SetInitialCaption(recipe ? recipe->GetName(0) : QString());
  ShowState();
}

void CRecipeReportFormView::RefreshHeader() {
  const CBaseFoodDocument* document = m_view ? dynamic_cast<CBaseFoodDocument*>(m_view->GetViewDocument()) : nullptr;
  const auto* recipe = document ? dynamic_cast<const CRecipe*>(document->GetBaseFood()) : nullptr;
  if (!recipe) return;
  util::IAppContext& app = util::GetAppContext();
  RecipeHeaderTexts texts = ReadRecipeHeader(*recipe);
  // The pane caption is the document's item name.
  texts.name = document->GetItemName();
  m_controller.RefreshHeader(texts, app.GetPreferences().GetShowCost() == 1, app.HasLabels());
  ShowState();
}

void CRecipeReportFormView::ShowState() {
  m_servings->setText(m_controller.GetServingsText());
  m_weight->setText(m_controller.GetWeightText());
  m_cost->setText(m_controller.GetCostText());
  // The lines without the last line end, which would add an empty line.
  QString yields = m_controller.GetYieldText();
  if (yields.endsWith(QLatin1Char('\n'))) yields.chop(1);
  m_yields->setText(yields);
  m_yields->setFixedSize(m_controller.GetYieldTextSize());
  m_info->setMinimumSize(m_controller.GetInfoBoxSize());
  m_searchButton->setDefault(m_controller.IsSearchDefault());
  m_edit->setDefault(m_controller.IsEditRecipeDefault());
  if (auto* pane = qobject_cast<QWidget*>(parent())) pane->setWindowTitle(m_controller.GetPaneCaption());
}

QString CRecipeReportFormView::GetSearchText() const { return m_search->text(); }

void CRecipeReportFormView::ResetSearchField() {
  m_search->clear();
  FocusSearchField();
}

void CRecipeReportFormView::FocusSearchField() {
  m_search->setFocus(Qt::OtherFocusReason);
  // The focus event may not come (an inactive window): the rule holds all the same.
  m_controller.OnSearchFocus();
  ShowState();
}

void CRecipeReportFormView::RunCommand(int id) {
  if (m_view) m_view->RunWindowCommand(id);
}

void CRecipeReportFormView::OnSearch() {
  RunCommand(CFoodlistDocumentReportView::CommandNameCode);
  ResetSearchField();
}

void CRecipeReportFormView::OnMore() { RunSearchCommand(CFoodlistDocumentReportView::CommandMoreSearch); }

void CRecipeReportFormView::RunSearchCommand(int command) {
  RunCommand(command);
  ResetSearchField();
}

void CRecipeReportFormView::OnEditRecipe() {
  if (m_view)
    windowbase::RunEditItem(windowbase::kCommandEditRecipe, m_view,
                            dynamic_cast<CBaseFoodDocument*>(m_view->GetViewDocument()));
  RefreshHeader();
  m_controller.OnRecipeEdited();
  ShowState();
}

void CRecipeReportFormView::OnEnter() {
  switch (m_controller.GetEnterAction()) {
    case RecipeWindowController::EnterAction::Search:
      OnSearch();
      break;
    case RecipeWindowController::EnterAction::EditRecipe:
      OnEditRecipe();
      break;
    case RecipeWindowController::EnterAction::None:
      break;
  }
}

}  // namespace reportdocuments
