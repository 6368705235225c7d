/*
 * Names languages and reads or writes the per-language texts of one label line. The text getters
 * and setters go through TextSlot, which takes the array position from SlotOf, so captions and
 * sentence texts share one mapping and a language without a slot reads as empty and stores
 * nothing. GetText builds on the caption getters.
 */
#include "util/LabelLineInfo.h"

QString GetLanguageName(int language) {
  switch (language) {
    case LanguageEnglish:
      return QStringLiteral("English");
    case LanguageFrench:
      return QStringLiteral("French");
    case LanguageSpanish:
      return QStringLiteral("Spanish");
    default:
      return QString();
  }
}

namespace {
// The texts are kept in the order English, Spanish, French.
int SlotOf(int language) {
  // The slot is not the language number minus one: French is language 2 in slot 2, Spanish is
  // language 3 in slot 1.
  switch (language) {
    case LanguageEnglish:
      return 0;
    case LanguageSpanish:
      return 1;
    case LanguageFrench:
      return 2;
    default:
      return -1;
  }
}
}  // namespace

QString* LabelLineInfo::TextSlot(QString* texts, int language) {
  const int i = SlotOf(language);
  // Null means the language has no slot, so callers must test before dereferencing.
  return i < 0 ? nullptr : &texts[i];
}

const QString* LabelLineInfo::TextSlot(const QString* texts, int language) const {
  const int i = SlotOf(language);
  return i < 0 ? nullptr : &texts[i];
}

QString LabelLineInfo::GetLanguageText(int language) const {
  const QString* t = TextSlot(Texts, language);
  return t ? *t : QString();
}

void LabelLineInfo::SetLanguageText(int language, const QString& text) {
  if (QString* t = TextSlot(Texts, language)) *t = text;
}

QString LabelLineInfo::GetSentenceText(int language) const {
  const QString* t = TextSlot(SentenceTexts, language);
  return t ? *t : QString();
}

void LabelLineInfo::SetSentenceText(int language, const QString& text) {
  if (QString* t = TextSlot(SentenceTexts, language)) *t = text;
}

QString LabelLineInfo::GetText(bool bilingual) const {
  QString text = GetPrimaryLanguageText();
  if (bilingual) text += QStringLiteral(" / ") + GetSecondaryLanguageText();
  return text;
}
