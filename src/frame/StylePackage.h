#pragma once
// A style package: the look of the framework's main frame kept as data. A package is a folder
// (named like "Office2007.cjstyles") holding "Themes.ini": a "[Theme]" section with the
// package's DisplayName, and one "[file.<settings file>]" section per look with ColorSchemes=,
// Sizes=, and the names of its palette file (an INI "[Palette]" section of colour roles,
// "Window=#rrggbb", ...) and its style sheet. Nothing in a package is run: it gives colours,
// a style sheet text and a font size, and a file that does not read leaves its part empty.
//
// The four default packages (SetDefaultSkin 0 to 3) are drawn here in code; a folder of the same
// name in the styles folder takes their place.
#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

namespace frame {

struct StyleSection {
  QString settingsFile;  // the section's name after "file."
  QStringList colorSchemes;
  QStringList sizes;
  QMap<QString, QColor> palette;  // colour role name in lower case ("window", "text") -> colour
  QString styleSheet;
  int fontPointSize = 0;  // 0: the system's
};

class CStylePackage {
 public:
  // The style file and settings file of a default skin; empty for an index outside 0..3.
  static QString DefaultStyleFile(int index);
  static QString DefaultSettingsFile(int index);
  // The drawn package of a default style file name ("Office2007.cjstyles", ...); an empty
  // package for any other name.
  static CStylePackage BuiltIn(const QString& styleFileName);

  // Reads the package folder; false (the package empty) when it holds no readable Themes.ini
  // with at least one file section.
  bool Load(const QString& folder);

  bool IsEmpty() const { return m_sections.empty(); }
  const QString& GetDisplayName() const { return m_displayName; }
  const std::vector<StyleSection>& GetSections() const { return m_sections; }
  // The section of the settings file (compared without case and without a trailing ".ini");
  // the first for an empty name;
  // null when there is none.
  const StyleSection* FindSection(const QString& settingsFile) const;

 private:
  QString m_displayName;
  std::vector<StyleSection> m_sections;
};

}  // namespace frame
