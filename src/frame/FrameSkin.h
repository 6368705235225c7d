#pragma once
// The main frame's skin state without a widget: the loaded style package and its settings
// file, the command-bar theme, the Luna theme and the three apply options, with their
// preferences. The frame applies what this holds to its widgets.
#include <QString>

#include "frame/StylePackage.h"

class CPreferences;

namespace frame {

// Apply options, as bits.
constexpr int kApplyMetrics = 1;
constexpr int kApplyFrame = 2;
constexpr int kApplyColors = 4;

class CFrameSkin {
 public:
  // The styles folder: the program's folder followed by "/Styles/".
  static QString GetStylesFolder();
  // The theme the command bars take: 2 becomes 5 with a style file whose path holds
  // "Office2007"; any other theme stays.
  static int EffectiveTheme(int theme, const QString& skinPath);

  void SetStylesFolder(const QString& folder) { m_stylesFolder = folder; }
  const QString& StylesFolder() const { return m_stylesFolder; }

  // A default skin: 0 to 3 the four default style files, anything else none.
  void SetDefaultSkin(int index);
  // Loads a style file (a package folder, or a default package's name) with its settings file;
  // an empty path unloads. True when a look is now loaded.
  bool LoadSkin(const QString& path, const QString& settingsFile);
  // The look in use; null with no skin (the frame then shows the plain style).
  const StyleSection* ActiveSection() const;
  const CStylePackage& Package() const { return m_package; }
  const QString& GetSkinPath() const { return m_path; }
  const QString& GetSettingsFile() const { return m_settingsFile; }

  // Stores the theme (2 becoming 5 as EffectiveTheme says).
  void SetTheme(int theme);
  int GetTheme() const { return m_theme; }
  void SetLunaTheme(int theme) { m_lunaTheme = theme; }
  int GetLunaTheme() const { return m_lunaTheme; }
  void SetApplyMetrics(int flag) { SetApply(kApplyMetrics, flag, m_applyMetrics); }
  void SetApplyFrame(int flag) { SetApply(kApplyFrame, flag, m_applyFrame); }
  void SetApplyColors(int flag) { SetApply(kApplyColors, flag, m_applyColors); }
  int GetApplyOptions() const { return m_applyOptions; }

  // Reads SkinResourcePath, SkinIniFilePath (loaded), LunaTheme, Theme and the apply flags.
  void LoadPreferences(const CPreferences& preferences);
  // Writes them back.
  void SavePreferences(CPreferences& preferences) const;

 private:
  void SetApply(int bit, int flag, int& field);

  QString m_stylesFolder = GetStylesFolder();
  QString m_path;
  QString m_settingsFile;
  CStylePackage m_package;
  int m_theme = -1;
  int m_lunaTheme = 6;
  int m_applyMetrics = 1, m_applyFrame = 1, m_applyColors = 1;
  int m_applyOptions = kApplyMetrics | kApplyFrame | kApplyColors;
};

}  // namespace frame
