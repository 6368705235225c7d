/*
 * Keeps a style package, the settings file that picks a section in it, and the theme and apply
 * options in step with each other and with the preferences. Loading replaces path, settings file
 * and package together, and the active look is then searched afresh in the package at each
 * request. The theme depends on the loaded path, so a skin has to be loaded before its theme is
 * set.
 */
#include "frame/FrameSkin.h"

#include <QDir>
#include <QFileInfo>

#include "platform/Paths.h"
#include "settings/Preferences.h"

namespace frame {

QString CFrameSkin::GetStylesFolder() { return platform::ProgramFolder() + QStringLiteral("Styles/"); }

int CFrameSkin::EffectiveTheme(int theme, const QString& skinPath) {
  return theme == 2 && skinPath.contains(QLatin1String("Office2007")) ? 5 : theme;
}

void CFrameSkin::SetDefaultSkin(int index) {
  const QString file = CStylePackage::DefaultStyleFile(index);
  LoadSkin(file.isEmpty() ? QString() : m_stylesFolder + file, CStylePackage::DefaultSettingsFile(index));
}

bool CFrameSkin::LoadSkin(const QString& path, const QString& settingsFile) {
  m_path = path;
  m_settingsFile = settingsFile;
  m_package = CStylePackage();
  // The old package is already dropped here, so an empty path leaves no look behind.
  if (path.isEmpty()) return false;
  const QFileInfo info(path);
  // A package folder on disk wins; the default style files are drawn in code otherwise.
  if (!(info.isDir() && m_package.Load(path))) m_package = CStylePackage::BuiltIn(info.fileName());
  return ActiveSection() != nullptr;
}

const StyleSection* CFrameSkin::ActiveSection() const {
  return m_path.isEmpty() ? nullptr : m_package.FindSection(m_settingsFile);
}

// The path is read at this moment only; a later LoadSkin does not convert the stored theme again.
void CFrameSkin::SetTheme(int theme) { m_theme = EffectiveTheme(theme, m_path); }

// The field keeps the number as given for saving, while the mask only records zero or nonzero:
// clearing the colors on the starting mask 7 leaves 3.
void CFrameSkin::SetApply(int bit, int flag, int& field) {
  field = flag;
  if (flag)
    m_applyOptions |= bit;
  else
    m_applyOptions &= ~bit;
}

void CFrameSkin::LoadPreferences(const CPreferences& preferences) {
  // Comes before SetTheme, which checks the path stored here for "Office2007".
  LoadSkin(preferences.SkinResourcePath, preferences.SkinIniFilePath);
  m_lunaTheme = preferences.LunaTheme;
  SetTheme(preferences.Theme);
  SetApplyMetrics(preferences.ApplyMetrics);
  SetApplyFrame(preferences.ApplyFrame);
  SetApplyColors(preferences.ApplyColors);
}

void CFrameSkin::SavePreferences(CPreferences& preferences) const {
  preferences.SkinResourcePath = m_path;
  preferences.SkinIniFilePath = m_settingsFile;
  preferences.Theme = m_theme;
  preferences.LunaTheme = m_lunaTheme;
  preferences.ApplyMetrics = m_applyMetrics;
  preferences.ApplyFrame = m_applyFrame;
  preferences.ApplyColors = m_applyColors;
}

}  // namespace frame
