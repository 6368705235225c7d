#pragma once
// What the forms at the top of the recipe and person windows share: their push buttons, their
// value texts and their keys.
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace reportdocuments {

// A push button named by its control id that never takes Enter for itself: Enter is the
// form's to decide.
QPushButton* MakeFormButton(const QString& text, int id, QWidget* parent);
// A plain-text label named by its control id.
QLabel* MakeFormText(int id, QWidget* parent);

// The form's keys while it has the focus: Insert inserts an item, Ctrl+C copies, F2 previews,
// F9 appends a scaled recipe and F12 opens the selected item (runCommand); F3 to F8 and F11
// search (runSearch); Enter presses the default button (enter).
void AddDocumentFormKeys(QWidget& form, const std::function<void(int command)>& runCommand,
                         const std::function<void(int command)>& runSearch, const std::function<void()>& enter);

}  // namespace reportdocuments
