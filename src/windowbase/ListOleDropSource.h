#pragma once
// CListOleDropSource: the cursors of a row drag: one row or several rows under the arrow while
// the drag would move, the system's cursors otherwise.
class QDrag;
class QPixmap;

class CListOleDropSource {
 public:
  // The cursor resources of a move of one row and of several rows.
  static constexpr int kOneRowCursor = 148;
  static constexpr int kRowsCursor = 149;

  explicit CListOleDropSource(int itemCount) : m_itemCount(itemCount) {}

  // The cursor resource of an effect (a DropEffect); 0: the system's default cursors.
  int GiveFeedback(int effect) const;
  // Gives the drag the move cursor of GiveFeedback.
  void ApplyCursors(QDrag& drag) const;
  // The picture of a cursor resource.
  static QPixmap CursorPixmap(int cursorId);

 private:
  int m_itemCount;
};
