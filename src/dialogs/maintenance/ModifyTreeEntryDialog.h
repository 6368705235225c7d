#pragma once
// CModifyTreeEntryDialog: the New/Edit dialog of an entry of a maintenance tree (an HACCP point,
// a group, an allergen): the name and the kind (Folder or the entry itself), a view of the
// headless CModifyEntryPresenter. The kind may be chosen only for a new entry below a selected
// item; OK is offered while the name is not empty.
#include "app/ModifyEntryPresenter.h"
#include "windowbase/TARQDialog.h"

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CModifyTreeEntryDialog : public CTARQDialog {
  Q_OBJECT
 public:
  struct Ids {
    int dialog, name, folder, entry;
  };
  static constexpr int kFolderLabelId = 1254;

  // `entryText`: the label of the entry kind ("HACCP", "Group", "Allergen").
  CModifyTreeEntryDialog(CModifyEntryPresenter presenter, const Ids& ids, const QString& description,
                         const QString& entryText, QWidget* parent = nullptr);

  CModifyEntryPresenter& Presenter() { return m_presenter; }
  const CModifyEntryPresenter& Presenter() const { return m_presenter; }
  QLineEdit* NameEdit() const { return m_name; }
  QRadioButton* FolderRadio() const { return m_folder; }
  QRadioButton* EntryRadio() const { return m_entry; }
  QPushButton* OkButton() const { return m_ok; }

  void OnInitDialog() override;
  void accept() override;

 protected:
  // Where a subclass adds its own controls, below the kind.
  QBoxLayout* ExtraArea() const { return m_extra; }

 private:
  CModifyEntryPresenter m_presenter;
  QLineEdit* m_name;
  QLabel* m_folderLabel;
  QRadioButton* m_folder;
  QRadioButton* m_entry;
  QPushButton* m_ok = nullptr;
  QBoxLayout* m_extra;
};
