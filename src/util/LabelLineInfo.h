#pragma once
// Languages of statements and label texts, and the record of one line of a nutrition label
// as the label options hold it.
#include <QString>
#include <cstdint>

// Language of statements and label texts.
enum LanguageEnum : int { LanguageEnglish = 1, LanguageFrench = 2, LanguageSpanish = 3 };

// "English", "French", "Spanish" for 1, 2, 3; empty for any other value.
QString GetLanguageName(int language);

// One line of a nutrition facts panel: the nutrient, how it is drawn, and its caption and
// running text (the form used inside sentences, "calories" for "Calories") per language.
class LabelLineInfo {
 public:
  LabelLineInfo() = default;
  // Copies every field of another line.
  void CopyFrom(const LabelLineInfo& other) { *this = other; }

  int GetNutrientKey() const { return NutrientKey; }
  void SetNutrientKey(int key) { NutrientKey = key; }
  int GetSecondKey() const { return SecondKey; }
  void SetSecondKey(int key) { SecondKey = key; }
  // The flags of the nutrient's label definition row (0x100 calories block, 0x200 nutrient
  // block, 0x400 vitamins and minerals, ...). Kept whole: the block bits lie above the low byte.
  std::uint32_t GetFlags() const { return Flags; }
  void SetFlags(std::uint32_t flags) { Flags = flags; }
  int GetFontWeight() const { return FontWeight; }
  void SetFontWeight(int weight) { FontWeight = weight; }
  bool GetFlag() const { return Flag; }
  void SetFlag(bool flag) { Flag = flag; }
  QString GetMeasureText() const { return MeasureText; }
  void SetMeasureText(const QString& text) { MeasureText = text; }
  int GetIndentLevel() const { return IndentLevel; }
  void SetIndentLevel(int level) { IndentLevel = level; }
  int GetPrimaryLanguage() const { return PrimaryLanguage; }
  void SetPrimaryLanguage(int language) { PrimaryLanguage = language; }
  int GetSecondaryLanguage() const { return SecondaryLanguage; }
  void SetSecondaryLanguage(int language) { SecondaryLanguage = language; }
  QString GetComment() const { return Comment; }
  void SetComment(const QString& text) { Comment = text; }

  // The caption of language 1, 2 or 3; any other language gives an empty text and stores
  // nothing.
  QString GetLanguageText(int language) const;
  void SetLanguageText(int language, const QString& text);
  // The running (in-sentence) form, by language as above.
  QString GetSentenceText(int language) const;
  void SetSentenceText(int language, const QString& text);
  QString GetRunningText(int language) const { return GetSentenceText(language); }
  void SetRunningText(int language, const QString& text) { SetSentenceText(language, text); }

  QString GetPrimaryLanguageText() const { return GetLanguageText(PrimaryLanguage); }
  QString GetSecondaryLanguageText() const { return GetLanguageText(SecondaryLanguage); }
  // The primary caption; when bilingual, followed by " / " and the secondary caption (the
  // separator is written even when the secondary caption is empty).
  QString GetText(bool bilingual) const;

 private:
  QString* TextSlot(QString* texts, int language);
  const QString* TextSlot(const QString* texts, int language) const;

  int NutrientKey = -1;
  int SecondKey = -1;
  std::uint32_t Flags = 0;
  int FontWeight = 400;
  bool Flag = false;
  QString MeasureText = QStringLiteral("Undef Measure");
  int IndentLevel = 0;
  int PrimaryLanguage = LanguageEnglish;
  int SecondaryLanguage = LanguageSpanish;
  QString Texts[3];  // English, Spanish, French
  QString Comment = QStringLiteral("Undef Comment");
  QString SentenceTexts[3];  // English, Spanish, French
};
