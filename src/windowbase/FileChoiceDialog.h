#pragma once
// CFileChoiceDialog: the file dialog of a file-choice request (platform/FileChoice.h). A
// non-native open or save dialog with the request's option boxes as a panel below the file
// list: a check list with its select-all box, then the check boxes and radio groups in a frame;
// and the request's note above the rest.
// OK stays disabled while the request's canAccept refuses the panel's state.
#include <QCheckBox>
#include <QListWidget>
#include <vector>

#include "platform/FileChoice.h"
#include "windowbase/BrowseFileDialog.h"

class QAbstractButton;

class CFileChoiceDialog : public CBrowseFileDialog {
  Q_OBJECT
 public:
  explicit CFileChoiceDialog(const platform::FileChoiceRequest& request, QWidget* parent = nullptr);

  platform::FileChoiceState GetState() const;
  // The path and the panel's state after OK; an empty path otherwise.
  platform::FileChoiceReply GetReply() const;

  void accept() override;

 private:
  void AddNote();
  void BuildPanel();
  void ApplyState(const platform::FileChoiceState& state);
  void OnListChanged();
  void UpdateOKButton();

  platform::FileChoiceRequest m_request;
  QCheckBox* m_selectAll = nullptr;
  QListWidget* m_list = nullptr;
  std::vector<QAbstractButton*> m_boxes;
  bool m_applying = false;
};
