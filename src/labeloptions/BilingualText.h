#pragma once
// A label text that may join two languages: the text, and the position where " / " and the
// second language were appended (-1 when the text holds one language). A panel breaks a
// bilingual line between its languages there.
#include <QString>

namespace labeloptions {

class BilingualText {
 public:
  BilingualText() = default;
  explicit BilingualText(const QString& text, int splitPosition = -1) : m_text(text), m_split(splitPosition) {}

  const QString& Text() const { return m_text; }
  QString& Text() { return m_text; }
  void SetText(const QString& text) { m_text = text; }
  BilingualText& operator+=(const QString& text) {
    m_text += text;
    return *this;
  }
  // Records the current end of the text as the split position.
  void MarkSplit() { m_split = static_cast<int>(m_text.size()); }
  int GetSplitPosition() const { return m_split; }
  void SetSplitPosition(int position) { m_split = position; }

 private:
  QString m_text;
  int m_split = -1;
};

}  // namespace labeloptions
