#pragma once
// The measure pop-up list without its window: the measures offered for a food, the selected
// row, the arrow keys, the mouse and the type-ahead of the measure edit. Typed letters complete
// to the name of a measure that starts with them (a single letter looks for the next measure,
// after the selected one, whose name or abbreviation starts with it; more letters keep the
// selected measure while it still fits, else take the first that does; a name or an
// abbreviation that starts with the letters); a digit picks a measure by its key, one digit or
// two. A text that no measure matches stays as typed, selects nothing and is said to match
// none. Every change of the selection is told to the owner.
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

#include "util/MeasureInfo.h"

class CMeasureTypeAhead {
 public:
  // Told after every selection change; fromMouse is true for a mouse press.
  using SelectionNotify = std::function<void(bool fromMouse)>;

  // What a change of the edit's text comes to.
  struct TextOutcome {
    bool beep = false;     // nothing matched: the system beep
    bool noMatch = false;  // nothing matched: the edit keeps the text and says so
    // The edit shows text, its characters from selectFrom on selected (the completion, or the
    // whole name of a measure picked by its key); false: the edit keeps what was typed.
    bool rewrite = false;
    QString text;
    int selectFrom = 0;
  };

  static constexpr int kWidth = 120;

  void SetNotify(SelectionNotify notify) { m_notify = std::move(notify); }

  // Replaces the measures with copies; the selection stays as it was.
  void SetMeasures(const std::vector<CMeasureInfo>& measures) { m_measures = measures; }
  // No measures and no selection.
  void Clear();
  bool IsEmpty() const { return m_measures.empty(); }
  int GetCount() const { return static_cast<int>(m_measures.size()); }
  CMeasureInfo GetAt(int row) const;
  int GetSelection() const { return m_selection; }
  // The key of the selected measure, 0 with none.
  int GetSelectedKey() const;
  // The first row of the key, -1 when none.
  int IndexOfKey(int key) const;
  void SelectKey(int key) { SetSelection(IndexOfKey(key)); }
  // A row outside the list clears the selection; the owner is told in every case.
  void SetSelection(int row);

  // A mouse press (or a move with the button held, press false) on a row; a row outside the
  // list clears the selection. The owner is told only when the selection changed.
  void MouseAt(int row, bool press);
  // Down or up: moves the selection when it can; always handled. The text the edit then shows
  // (the selected measure's name) is in text, empty when nothing is selected.
  bool ArrowKey(bool down, QString& text);
  // The user changed the edit's text: runs the type-ahead on it and selects what it finds.
  // deleting: the change took characters away, so what is left is not completed again.
  TextOutcome TextChanged(const QString& text, bool deleting = false);
  // What the dialog says of a text that no measure matches.
  static QString NoMatchText(const QString& text);

  // The type-ahead on a text: true with the key of the measure found.
  bool Match(const QString& text, int& key);
  // The key of the next measure (cyclically after the selection, ending with it) whose name or
  // abbreviation starts with the prefix, without regard to case; 0 when none.
  int PrefixSearch(const QString& prefix) const;

  // Where the list goes beside the edit: 2 pixels right of it, top-aligned when it fits above
  // the desktop's bottom, else bottom-aligned with the edit.
  static QPoint Place(const QRect& edit, int listHeight, const QRect& desktop);
  // The list's height for the row height: a row per measure and the border.
  int ListHeight(int rowHeight) const { return GetCount() * rowHeight + 2; }
  // The list's width: kWidth, or more where a row needs it, its name (as wide as nameWidth
  // gives) and key (keyWidth) side by side with the margins and a gap between them.
  int ListWidth(const std::function<int(const QString& name)>& nameWidth,
                const std::function<int(const QString& key)>& keyWidth) const;
  static constexpr int kMargin = 5;

 private:
  bool HasKey(int key) const { return IndexOfKey(key) >= 0; }
  void Notify(bool fromMouse) {
    if (m_notify) m_notify(fromMouse);
  }

  std::vector<CMeasureInfo> m_measures;
  int m_selection = -1;
  int m_pendingDigit = -1;
  SelectionNotify m_notify;
};
