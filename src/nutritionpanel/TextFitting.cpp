#include "nutritionpanel/TextFitting.h"

using namespace platform;

namespace nutritionpanel {

namespace {

const QChar kLineFeed(u'\n');
const QChar kBlank(u' ');
const QChar kSlash(u'/');

bool IsDigitAt(const QString& text, qsizetype i) { return i >= 0 && i < text.size() && text[i].isDigit(); }

// The slash that separates two languages, searching back from the end; -1 when there is none.
// A slash with a digit among the two characters on each side is a fraction and is skipped. A
// slash at position 0 or 1, or at the start of its search or just before it, is taken as it is.
qsizetype FindLanguageBreak(const QString& text) {
  qsizetype start = text.size() - 1;
  while (start >= 0) {
    qsizetype pos = text.lastIndexOf(kSlash, start);
    if (pos < 0) return -1;
    if (pos <= 1 || pos >= start - 1) return pos;
    bool before = IsDigitAt(text, pos - 1) || IsDigitAt(text, pos - 2);
    bool after = IsDigitAt(text, pos + 1) || IsDigitAt(text, pos + 2);
    if (!(before && after)) return pos;
    start = pos - 1;
  }
  return -1;
}

// Replaces the slash by a line feed and drops one blank on each side; gives the line feed's
// position.
qsizetype BreakAtSlash(QString& text, qsizetype slash) {
  text[slash] = kLineFeed;
  if (slash + 1 < text.size() && text[slash + 1] == kBlank) text.remove(slash + 1, 1);
  if (slash > 0 && text[slash - 1] == kBlank) {
    text.remove(slash - 1, 1);
    --slash;
  }
  return slash;
}

class Fitter {
 public:
  Fitter(Canvas& dc, int width) : m_dc(dc), m_width(width) {}
  int Width(const QString& s) const { return m_dc.TextExtent(s).width(); }
  bool Fits(const QString& s) const { return Width(s) <= m_width; }

  // Wraps text[begin, end) greedily at blanks; true when a line feed was written.
  bool WrapPart(QString& text, qsizetype begin, qsizetype end) const {
    bool wrote = false;
    while (begin < end) {
      if (Fits(text.mid(begin, end - begin))) break;
      // Drop words from the end until the rest fits; the first word stays even when it does not.
      qsizetype cut = end, blank = -1;
      while (true) {
        qsizetype b = cut - 1 < begin ? -1 : text.lastIndexOf(kBlank, cut - 1);
        if (b < begin) break;
        blank = b;
        if (Fits(text.mid(begin, b - begin))) break;
        cut = b;
      }
      if (blank < 0) break;  // a single word that does not fit stays as it is
      text[blank] = kLineFeed;
      wrote = true;
      begin = blank + 1;
    }
    return wrote;
  }

 private:
  Canvas& m_dc;
  int m_width;
};

bool FitParts(Canvas& dc, int width, QString& text, qsizetype slash) {
  Fitter fitter(dc, width);
  bool wrote = false;
  if (slash >= 0) {
    qsizetype lf = BreakAtSlash(text, slash);
    wrote = true;
    // The second part first, so that the first part's positions stay valid.
    fitter.WrapPart(text, lf + 1, text.size());
    fitter.WrapPart(text, 0, lf);
  } else {
    wrote = fitter.WrapPart(text, 0, text.size());
  }
  return wrote;
}

}  // namespace

bool FitTextToWidth(Canvas& dc, int width, QString& text, int points, int weight, bool force, const QString& face) {
  if (!force && text.contains(kLineFeed)) return false;
  ScopedCanvasFont font(dc, CanvasFont::FromPoints(face, points, weight));
  if (Fitter(dc, width).Fits(text)) return false;
  return FitParts(dc, width, text, FindLanguageBreak(text));
}

bool FitBilingualTextToWidth(Canvas& dc, int width, labeloptions::BilingualText& bilingual, int points, int weight,
                             const QString& face) {
  QString& text = bilingual.Text();
  if (text.contains(kLineFeed)) return false;
  ScopedCanvasFont font(dc, CanvasFont::FromPoints(face, points, weight));
  if (Fitter(dc, width).Fits(text)) return false;
  const qsizetype split = bilingual.GetSplitPosition();
  qsizetype slash = -1;
  if (split >= 0 && split + 1 < text.size() && text[split + 1] == kSlash) slash = split + 1;
  return FitParts(dc, width, text, slash);
}

bool WrapTextToWidth(Canvas& dc, int width, QString& text, int points, int weight, bool keepBreaks, const QString& face,
                     int* lastWidth) {
  if (!keepBreaks && text.contains(kLineFeed)) return false;
  text.remove(QChar(u'\r'));
  ScopedCanvasFont font(dc, CanvasFont::FromPoints(face, points, weight));
  Fitter fitter(dc, width);
  if (fitter.Fits(text)) {
    if (lastWidth) *lastWidth = fitter.Width(text);
    return false;
  }
  const bool firstLineOnly = lastWidth && *lastWidth == -1;
  bool broke = false;
  // The line being fitted is text[lineStart, candidateEnd); what follows it are the words dropped.
  qsizetype lineStart = 0, candidateEnd = text.size(), breakBlank = -1;
  while (lineStart < text.size()) {
    const QString candidate = text.mid(lineStart, candidateEnd - lineStart);
    if (!fitter.Fits(candidate)) {
      qsizetype b = candidate.lastIndexOf(kBlank);
      if (b >= 0) {
        b += lineStart;
        if (keepBreaks && breakBlank >= 0) {
          // A line feed among the words dropped from this blank on ends the line before the blank
          // does: the line is measured up to that line feed.
          qsizetype lf = text.indexOf(kLineFeed, b);
          if (lf >= 0 && lf < candidateEnd) {
            breakBlank = lf - 1;
            candidateEnd = lf;
            continue;
          }
        }
        breakBlank = b;
        candidateEnd = b;
        continue;
      }
      if (breakBlank < 0) break;  // one word wider than the width
      text[breakBlank] = kLineFeed;
      broke = true;
      lineStart = breakBlank + 1;
      candidateEnd = text.size();
      breakBlank = -1;
      if (firstLineOnly) break;
      continue;
    }
    if (lastWidth) *lastWidth = fitter.Width(candidate);
    qsizetype ownBreak = keepBreaks ? candidate.indexOf(kLineFeed) : -1;
    if (ownBreak >= 0) {
      lineStart += ownBreak + 1;
    } else if (breakBlank >= 0) {
      if (breakBlank + 1 >= text.size() || text[breakBlank + 1] != kLineFeed) text[breakBlank] = kLineFeed;
      broke = true;
      lineStart = breakBlank + 1;
    } else {
      lineStart = candidateEnd;
    }
    candidateEnd = text.size();
    breakBlank = -1;
    if (firstLineOnly) break;
  }
  return broke;
}

}  // namespace nutritionpanel
