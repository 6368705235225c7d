#pragma once
// What the recipe and person windows share: their forms' push buttons, value texts and keys,
// the Notes and Function Keys panes that follow the preferences, the commands run from the
// form (the view's, else the frame's), and Display Columns.
#include <QString>
#include <functional>

class CFoodlistDocumentReportFrame;
class CReportControlView;
class CReportChildFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace reportdocuments {

// A push button named by its control id that never takes Enter for itself: Enter is the
// form's to decide.
QPushButton* MakeFormButton(const QString& text, int id, QWidget* parent);
// A plain-text label named by its control id.
QLabel* MakeFormText(int id, QWidget* parent);

// The form's keys while it has the focus: Insert inserts an item, F2 previews, F9 appends a
// scaled recipe and F12 opens the selected item (runCommand); F3 to F8 and F11 search
// (runSearch); Enter presses the default button (enter). Ctrl+C is the main window's Copy,
// which reaches the view's copy through the command chain (a key of both would be claimed by
// neither).
void AddDocumentFormKeys(QWidget& form, const std::function<void(int command)>& runCommand,
                         const std::function<void(int command)>& runSearch, const std::function<void()>& enter);

// The Notes pane follows ShowNotes and the Function Keys pane ShowFunctionKeysLegend: closed,
// shown, or made docked at the bottom with its height.
void ApplyDocumentPanePreferences(CFoodlistDocumentReportFrame& frame, int notesHeight, int keysHeight);

// Runs a command of the window (the view's, else the frame's; frame may be null) when it is
// enabled; whether it ran.
bool RunDocumentWindowCommand(CReportControlView& view, CReportChildFrame* frame, int id);

// Display Columns: the report preferences at their columns page; after OK every open item
// document shows the columns chosen, so its grids build their columns again.
void ShowDisplayColumns();

}  // namespace reportdocuments
