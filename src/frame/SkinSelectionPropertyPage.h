#pragma once
// CSkinSelectionPropertyPage: the "Skins and Style" dialog (515). It lists the style packages of
// the local or system styles folder and applies every choice (package, colour scheme, font
// size, apply options, default skin, task-panel theme) to the main frame at once; the choices
// live in CSkinSelectionModel. Run keeps them in the preferences on OK and gives the frame back
// its previous skin on any other ending.
#include <QList>

#include "frame/FrameSkin.h"
#include "frame/SkinSelectionModel.h"
#include "windowbase/TARQDialog.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QRadioButton;
class CTARQMainFrame;

class CSkinSelectionPropertyPage : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 515;

  explicit CSkinSelectionPropertyPage(CTARQMainFrame& frame, QWidget* parent = nullptr);

  // Runs the dialog modally over the frame; OK keeps the frame's new skin in the preferences,
  // any other ending restores the skin the frame had before.
  static int Run(CTARQMainFrame& frame);
  // What Run does once the dialog has ended with result, the frame's skin before it in before.
  static void Finish(CTARQMainFrame& frame, int result, const frame::CFrameSkin& before);

  frame::CSkinSelectionModel& Model() { return m_model; }
  QRadioButton* SourceRadio(int source) const { return m_sources.value(source); }
  QListWidget* StyleList() const { return m_list; }
  QComboBox* SizeBox() const { return m_sizes; }
  QComboBox* ColorBox() const { return m_colors; }
  QCheckBox* ApplyFrameBox() const { return m_applyFrame; }
  QCheckBox* ApplyMetricsBox() const { return m_applyMetrics; }
  QCheckBox* ApplyColorsBox() const { return m_applyColors; }
  QRadioButton* DefaultSkinRadio(int index) const { return m_defaultSkins.value(index); }
  QRadioButton* TaskPanelRadio(int index) const { return m_taskPanelThemes.value(index); }

 protected:
  void OnInitDialog() override;

 private:
  // Whether a change of the list or a box is the user's choice: not while the dialog fills them,
  // and not once it has closed (the focus leaving a closed dialog can move the list's row).
  bool Choosing() const;
  void ReloadStyles();
  void ShowStyle();
  void UpdateBoxes();

  frame::CSkinSelectionModel m_model;
  QList<QRadioButton*> m_sources;
  QListWidget* m_list;
  QComboBox* m_sizes;
  QComboBox* m_colors;
  QCheckBox* m_applyFrame;
  QCheckBox* m_applyMetrics;
  QCheckBox* m_applyColors;
  QList<QRadioButton*> m_defaultSkins;
  QList<QRadioButton*> m_taskPanelThemes;
  bool m_filling = false;
};
