#include "shell/ConfigSelectionCriteriaPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "importexport/VardolinDoc.h"

CConfigSelectionCriteriaPage::CConfigSelectionCriteriaPage(CVardolinDoc& document)
    : CTARQPropertyPage(1713, 0, false, QStringLiteral("Selection Criteria")), m_document(document) {
  auto* grid = new QGridLayout(this);
  auto edit = [this] {
    auto* e = new QLineEdit(this);
    e->setEnabled(false);
    return e;
  };
  auto check = [this](const QString& text) {
    auto* c = new QCheckBox(text, this);
    c->setEnabled(false);
    return c;
  };
  auto radio = [this](const QString& text) {
    auto* r = new QRadioButton(text, this);
    r->setEnabled(false);
    r->setAutoExclusive(false);  // a method outside the three checks none
    return r;
  };
  int row = 0;
  m_all = radio(QStringLiteral("Select all Records"));
  grid->addWidget(m_all, row++, 0, 1, 5);
  m_byKeyFile = radio(QStringLiteral("Select by Key File"));
  grid->addWidget(m_byKeyFile, row++, 0, 1, 5);
  m_keyFile = edit();
  grid->addWidget(new QLabel(QStringLiteral("Name:"), this), row, 1);
  grid->addWidget(m_keyFile, row++, 2, 1, 3);
  m_byCriteria = radio(QStringLiteral("Select by Multiple Criteria"));
  grid->addWidget(m_byCriteria, row++, 0, 1, 5);
  m_useName = check(QStringLiteral("Name:"));
  m_name = edit();
  grid->addWidget(m_useName, row, 1);
  grid->addWidget(m_name, row++, 2, 1, 3);
  m_useCreation = check(QStringLiteral("Creation Date:"));
  m_creationFrom = edit();
  m_creationTo = edit();
  grid->addWidget(m_useCreation, row, 1);
  grid->addWidget(new QLabel(QStringLiteral("From:"), this), row, 2);
  grid->addWidget(m_creationFrom, row, 3);
  grid->addWidget(new QLabel(QStringLiteral("To:"), this), row + 1, 2);
  grid->addWidget(m_creationTo, row + 1, 3);
  row += 2;
  m_useModified = check(QStringLiteral("Modified Date: "));
  m_modifiedFrom = edit();
  m_modifiedTo = edit();
  grid->addWidget(m_useModified, row, 1);
  grid->addWidget(new QLabel(QStringLiteral("From:"), this), row, 2);
  grid->addWidget(m_modifiedFrom, row, 3);
  grid->addWidget(new QLabel(QStringLiteral("To:"), this), row + 1, 2);
  grid->addWidget(m_modifiedTo, row + 1, 3);
  row += 2;
  m_useGroups = check(QStringLiteral("Groups:"));
  m_groups = edit();
  grid->addWidget(m_useGroups, row, 1);
  grid->addWidget(m_groups, row++, 2, 1, 3);
  m_matchAll = radio(QStringLiteral("Include ALL groups (AND)"));
  m_matchAny = radio(QStringLiteral("Include ANY group (OR)"));
  grid->addWidget(m_matchAll, row, 2, 1, 2);
  grid->addWidget(m_matchAny, row++, 4);
  m_includeEmpty = check(QStringLiteral("Include Empty Rows"));
  grid->addWidget(m_includeEmpty, row++, 0, 1, 5);
  grid->setColumnMinimumWidth(0, 16);
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(row, 1);
}

void CConfigSelectionCriteriaPage::OnInitDialog() {
  CTARQPropertyPage::OnInitDialog();
  RefreshFromData();
  SetInitialized(true);
}

int CConfigSelectionCriteriaPage::RefreshFromData() {
  m_summary.RefreshFrom(m_document);
  m_all->setChecked(m_summary.selectionMethod == 0);
  m_byKeyFile->setChecked(m_summary.selectionMethod == 1);
  m_byCriteria->setChecked(m_summary.selectionMethod == 2);
  m_keyFile->setText(m_summary.keyFile);
  m_useName->setChecked(m_summary.useName);
  m_name->setText(m_summary.name);
  m_useCreation->setChecked(m_summary.useCreationDates);
  m_creationFrom->setText(m_summary.creationFrom);
  m_creationTo->setText(m_summary.creationTo);
  m_useModified->setChecked(m_summary.useModifiedDates);
  m_modifiedFrom->setText(m_summary.modifiedFrom);
  m_modifiedTo->setText(m_summary.modifiedTo);
  m_useGroups->setChecked(m_summary.useGroups);
  m_groups->setText(m_summary.groups);
  m_matchAll->setChecked(!m_summary.groupsMatchAny);
  m_matchAny->setChecked(m_summary.groupsMatchAny);
  m_includeEmpty->setChecked(m_summary.includeEmptyRows);
  return 1;
}
