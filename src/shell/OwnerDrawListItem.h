#pragma once
// How one row of a coloured list box is drawn: its text, the normal and selected sets of
// background, text and text-background colours (an unset colour takes the system's), the text
// format and the font. A list box builds one for each row it paints.
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>
#include <optional>

class QPainter;

class COwnerDrawListItem {
 public:
  // Text format flags.
  enum Format : unsigned {
    SingleLine = 0x20,
    VCenter = 0x4,
    NoPrefix = 0x800,
    NoClip = 0x100,
    EndEllipsis = 0x8000,
  };
  // What a format of 0 stands for.
  static constexpr unsigned kDefaultFormat = SingleLine | VCenter | NoPrefix | NoClip | EndEllipsis;

  COwnerDrawListItem() = default;
  COwnerDrawListItem(const QString& text, unsigned format) : m_text(text), m_format(format) {}

  void SetBkColor(const QColor& c) { m_bk = c; }
  void SetSelBkColor(const QColor& c) { m_selBk = c; }
  void SetTextColor(const QColor& c) { m_textColour = c; }
  void SetSelTextColor(const QColor& c) { m_selText = c; }
  void SetTextBkColor(const QColor& c) { m_textBk = c; }
  void SetSelTextBkColor(const QColor& c) { m_selTextBk = c; }
  void SetFormat(unsigned format) { m_format = format; }
  void SetText(const QString& text) { m_text = text; }
  void SetLogFont(const QFont& font) { m_font = font; }

  const QString& GetText() const { return m_text; }
  unsigned GetFormat() const { return m_format == 0 ? kDefaultFormat : m_format; }
  bool HasFont() const { return m_font.has_value(); }

  // The colours a row shows, unset ones taken from the palette.
  struct Colours {
    QColor background, text, textBackground;
  };
  Colours ResolveColours(bool selected, const QPalette& palette) const;
  // Paints the row: background, focus frame, then the text in its format.
  void Draw(QPainter& painter, const QRect& rect, bool selected, bool focused, const QPalette& palette,
            const QFont& defaultFont) const;

 private:
  std::optional<QColor> m_bk, m_selBk, m_textColour, m_selText, m_textBk, m_selTextBk;
  QString m_text;
  unsigned m_format = 0;
  std::optional<QFont> m_font;
};
