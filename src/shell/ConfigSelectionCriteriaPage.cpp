/*
 * Builds a form of disabled controls once and copies the document's record selection settings into
 * it on each refresh. Data runs one way, from the document into m_summary and from there into the
 * controls; nothing is written back. OnInitDialog makes the first refresh itself, so the form is
 * filled when it opens.
 */
#include "shell/ConfigSelectionCriteriaPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "importexport/VardolinDoc.h"
#include "shell/SelectionCriteriaLayout.h"

CConfigSelectionCriteriaPage::CConfigSelectionCriteriaPage(CVardolinDoc& document)
    : CTARQPropertyPage(1713, 0, false, QStringLiteral("Selection Criteria")), m_document(document) {
  // This helper and the two after it make the page the Qt parent, which deletes the controls with
  // it.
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
  // All five radio buttons are created under the same parent, where Qt would treat auto-exclusive
  // ones as one group: checking "Include ANY group (OR)" would then uncheck the selection method.
  auto radio = [this](const QString& text) {
    auto* r = new QRadioButton(text, this);
    r->setEnabled(false);
    r->setAutoExclusive(false);  // a method outside the three checks none
    return r;
  };
  m_all = radio(QStringLiteral("Select all Records"));
  m_byKeyFile = radio(QStringLiteral("Select by Key File"));
  m_keyFile = edit();
  m_byCriteria = radio(QStringLiteral("Select by Multiple Criteria"));
  m_useName = check(QStringLiteral("Name:"));
  m_name = edit();
  m_useCreation = check(QStringLiteral("Creation Date:"));
  m_creationFrom = edit();
  m_creationTo = edit();
  m_useModified = check(QStringLiteral("Modified Date: "));
  m_modifiedFrom = edit();
  m_modifiedTo = edit();
  m_useGroups = check(QStringLiteral("Groups:"));
  m_groups = edit();
  m_matchAll = radio(QStringLiteral("Include ALL groups (AND)"));
  m_matchAny = radio(QStringLiteral("Include ANY group (OR)"));
  m_includeEmpty = check(QStringLiteral("Include Empty Rows"));
  // The braced values are matched by position, and the order is not that of creation: the key file
  // edit follows the three method buttons. Keep the order when adding a control.
  LayOutSelectionCriteria(this, {m_all, m_byKeyFile, m_byCriteria, m_keyFile, m_useName, m_name, m_useCreation,
                                 m_creationFrom, m_creationTo, m_useModified, m_modifiedFrom, m_modifiedTo, m_useGroups,
                                 m_groups, m_matchAll, m_matchAny, m_includeEmpty});
}

void CConfigSelectionCriteriaPage::OnInitDialog() {
  CTARQPropertyPage::OnInitDialog();
  RefreshFromData();
  SetInitialized(true);
}

int CConfigSelectionCriteriaPage::RefreshFromData() {
  m_summary.RefreshFrom(m_document);
  // Each button is set by its own comparison, so method 2 checks only the criteria button and also
  // clears one left checked by an earlier refresh.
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
  // Both buttons come from one flag, so exactly one is checked, even when selection by groups is
  // off.
  m_matchAll->setChecked(!m_summary.groupsMatchAny);
  m_matchAny->setChecked(m_summary.groupsMatchAny);
  m_includeEmpty->setChecked(m_summary.includeEmptyRows);
  return 1;
}
