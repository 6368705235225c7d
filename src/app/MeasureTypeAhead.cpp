#include "app/MeasureTypeAhead.h"

void CMeasureTypeAhead::Clear() {
  m_measures.clear();
  m_selection = -1;
}

CMeasureInfo CMeasureTypeAhead::GetAt(int row) const {
  if (row < 0 || row >= GetCount()) return CMeasureInfo();
  return m_measures[static_cast<size_t>(row)];
}

int CMeasureTypeAhead::GetSelectedKey() const { return GetAt(m_selection).GetMeasureKey(); }

int CMeasureTypeAhead::IndexOfKey(int key) const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_measures[static_cast<size_t>(i)].GetMeasureKey() == key) return i;
  return -1;
}

void CMeasureTypeAhead::SetSelection(int row) {
  m_selection = (row < 0 || row >= GetCount()) ? -1 : row;
  Notify(false);
}

void CMeasureTypeAhead::MouseAt(int row, bool press) {
  if (row < 0 || row >= GetCount()) row = -1;
  if (row == m_selection) return;
  m_selection = row;
  Notify(press);
}

bool CMeasureTypeAhead::ArrowKey(bool down, QString& text) {
  const int next = m_selection + (down ? 1 : -1);
  if (down ? next < GetCount() : next >= 0) SetSelection(next);
  text = m_selection >= 0 ? GetAt(m_selection).GetName() : QString();
  return true;
}

CMeasureTypeAhead::TextOutcome CMeasureTypeAhead::TextChanged(const QString& text, bool deleting) {
  TextOutcome outcome;
  if (text.isEmpty()) return outcome;
  int key = 0;
  if (!Match(text, key)) {
    // The text stays as typed and picks no measure, so OK cannot take one the field no longer
    // shows.
    outcome.beep = m_pendingDigit < 0;
    outcome.noMatch = true;
    SetSelection(-1);
    return outcome;
  }
  SetSelection(IndexOfKey(key));
  const QString name = GetAt(m_selection).GetName();
  if (text.size() == 1 && !text.at(0).isLetter()) {
    // A key digit: the measure's whole name, so the next digit replaces it.
    outcome.rewrite = true;
    outcome.text = name;
    return outcome;
  }
  // The name completes what was typed, the rest selected; a deletion is not undone by it, and
  // a measure found by its abbreviation leaves the letters as typed.
  if (!deleting && name.size() > text.size() && name.startsWith(text, Qt::CaseInsensitive)) {
    outcome.rewrite = true;
    outcome.text = text + name.mid(text.size());
    outcome.selectFrom = static_cast<int>(text.size());
  }
  return outcome;
}

QString CMeasureTypeAhead::NoMatchText(const QString& text) {
  return QStringLiteral("No measure matches \"%1\".").arg(text);
}

bool CMeasureTypeAhead::Match(const QString& text, int& key) {
  key = 0;
  if (text.size() == 1 && text.at(0).isLetter()) {
    key = PrefixSearch(text);
    return key != 0;
  }
  if (text.size() == 1) {
    const int v = qMax(0, text.at(0).digitValue());
    if (m_pendingDigit < 0) {
      if (HasKey(v)) {
        key = v;
        m_pendingDigit = v;
        return true;
      }
      for (int k = v * 10; k <= v * 10 + 9; ++k) {
        if (HasKey(k)) {
          key = k;
          m_pendingDigit = v;
          return true;
        }
      }
      m_pendingDigit = -1;
      return false;
    }
    const int twoDigits = m_pendingDigit * 10 + v;
    m_pendingDigit = -1;
    if (HasKey(twoDigits)) {
      key = twoDigits;
      return true;
    }
    return Match(text, key);
  }
  m_pendingDigit = -1;
  // More letters: the selected measure while its name or abbreviation still starts with them,
  // else the first whose name, then the first whose abbreviation, does.
  const auto nameFits = [&text](const CMeasureInfo& m) { return m.GetName().startsWith(text, Qt::CaseInsensitive); };
  const auto abbreviationFits = [&text](const CMeasureInfo& m) {
    return m.GetAbbreviation().startsWith(text, Qt::CaseInsensitive);
  };
  if (m_selection >= 0) {
    const CMeasureInfo& selected = m_measures[static_cast<size_t>(m_selection)];
    if (nameFits(selected) || abbreviationFits(selected)) {
      key = selected.GetMeasureKey();
      return true;
    }
  }
  const auto firstThatFits = [&](const auto& fits) {
    for (const CMeasureInfo& m : m_measures)
      if (fits(m)) {
        key = m.GetMeasureKey();
        return true;
      }
    return false;
  };
  return firstThatFits(nameFits) || firstThatFits(abbreviationFits);
}

int CMeasureTypeAhead::PrefixSearch(const QString& prefix) const {
  const int count = GetCount();
  for (int step = 1; step <= count; ++step) {
    // From the row after the selection round to the selection itself; with none, rows 0 to n-1.
    const int row = (m_selection + step) % count;
    const CMeasureInfo& m = m_measures[static_cast<size_t>(row)];
    if (m.GetName().startsWith(prefix, Qt::CaseInsensitive) ||
        m.GetAbbreviation().startsWith(prefix, Qt::CaseInsensitive))
      return m.GetMeasureKey();
  }
  return 0;
}

QPoint CMeasureTypeAhead::Place(const QRect& edit, int listHeight, const QRect& desktop) {
  const int editRight = edit.x() + edit.width();
  const int editBottom = edit.y() + edit.height();
  const int desktopBottom = desktop.y() + desktop.height();
  const int top = editBottom + listHeight + 2 < desktopBottom ? edit.y() : editBottom - listHeight;
  return QPoint(editRight + 2, top);
}

int CMeasureTypeAhead::ListWidth(const std::function<int(const QString& name)>& nameWidth,
                                 const std::function<int(const QString& key)>& keyWidth) const {
  int width = kWidth;
  for (const CMeasureInfo& m : m_measures)
    width = qMax(width, 2 + kMargin + nameWidth(m.GetName()) + 2 * kMargin +
                            keyWidth(QString::number(m.GetMeasureKey())) + kMargin);
  return width;
}
