/*
 * Supplies the looks of a style package, read from a folder by Load or made from fixed colour
 * tables by BuiltIn. Both ways fill the same list of sections, one for each settings file, with a
 * palette and a style sheet, so FindSection serves either kind. Load parses Themes.ini into nested
 * maps with lower-case names, then reads the palette and style sheet files that each section
 * names. DefaultStyleFile and DefaultSettingsFile give the names that belong to a default skin's
 * index, in the form BuiltIn and FindSection take.
 */
#include "frame/StylePackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "util/KeyText.h"

namespace frame {

namespace {

// A package's files are small; anything larger is not a style file.
constexpr qint64 kMaxFileSize = 256 * 1024;

// A missing, unreadable or oversized file gives an empty text, the same as an empty file. Callers
// need no error path: ParseIni then finds no sections. A file of exactly 262144 bytes is still
// read.
QString ReadSmallFile(const QString& path) {
  QFile file(path);
  if (file.size() > kMaxFileSize || !file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.read(kMaxFileSize));
}

// Sections of an INI text: name (lower case) -> key (lower case) -> value.
using IniSections = QMap<QString, QMap<QString, QString>>;

// Section and key names are lowered, so lookups must use lower-case names; values keep their case.
// A repeated section is merged with the earlier one and a repeated key keeps its last value. Keys
// ahead of the first section are dropped. The map sorts by name, so the order of the file is lost.
IniSections ParseIni(const QString& text) {
  IniSections sections;
  QString current;
  for (QString line : text.split(QLatin1Char('\n'))) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      current = line.mid(1, line.size() - 2).trimmed().toLower();
      // Creates the entry even when no key follows, so that a bare "[file.x]" still counts as a
      // section in Load.
      sections[current];
      continue;
    }
    const int equals = line.indexOf(QLatin1Char('='));
    if (equals <= 0 || current.isEmpty()) continue;
    sections[current][line.left(equals).trimmed().toLower()] = line.mid(equals + 1).trimmed();
  }
  return sections;
}

QStringList SplitList(const QString& text) {
  QStringList items;
  for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) items << item.trimmed();
  return items;
}

// A file named in Themes.ini: a plain name inside the package folder, never a path out of it.
QString PackageFile(const QString& folder, const QString& name) {
  if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
      name == QLatin1String("..") || name == QLatin1String("."))
    return QString();
  return QDir(folder).filePath(name);
}

// The tables in BuiltIn fill this by position, so the order of the colours here must match the
// order of the values there.
struct Look {
  const char* settingsFile;
  const char* scheme;
  QRgb window, base, text, button, highlight, bar, barText, border;
};

// The numbers follow the arguments of arg, not their first use in the text: %1 bar, %2 barText, %3
// border, %4 window, %5 highlight. QColor::name turns 0xffc4dbf9 into "#c4dbf9", the form a style
// sheet takes.
QString StyleSheetOf(const Look& look) {
  const QString bar = QColor(look.bar).name(), barText = QColor(look.barText).name(),
                border = QColor(look.border).name(), window = QColor(look.window).name(),
                highlight = QColor(look.highlight).name();
  return QStringLiteral(
             "QMenuBar { background: %1; color: %2; }\n"
             "QMenuBar::item:selected { background: %5; color: white; }\n"
             "QToolBar { background: %1; border: 1px solid %3; spacing: 2px; }\n"
             "QStatusBar { background: %1; color: %2; border-top: 1px solid %3; }\n"
             "QDockWidget::title { background: %1; color: %2; padding: 3px; }\n"
             "QMdiArea { background: %4; }\n")
      .arg(bar, barText, border, window, highlight);
}

// The palette keys are in lower case, as ParseIni delivers them for a palette file, so both kinds
// of package name their roles alike. The text colour serves the window, the fields and the
// buttons.
StyleSection SectionOf(const Look& look) {
  StyleSection section;
  section.settingsFile = QString::fromLatin1(look.settingsFile);
  section.colorSchemes = {QString::fromLatin1(look.scheme)};
  section.sizes = {QStringLiteral("NormalSize")};
  section.palette = {
      {QStringLiteral("window"), QColor(look.window)},       {QStringLiteral("windowtext"), QColor(look.text)},
      {QStringLiteral("base"), QColor(look.base)},           {QStringLiteral("text"), QColor(look.text)},
      {QStringLiteral("button"), QColor(look.button)},       {QStringLiteral("buttontext"), QColor(look.text)},
      {QStringLiteral("highlight"), QColor(look.highlight)}, {QStringLiteral("highlightedtext"), QColor(Qt::white)}};
  section.styleSheet = StyleSheetOf(look);
  return section;
}

}  // namespace

// Indexes 0 to 3 have a package; any other gives an empty name, for which BuiltIn returns a
// package without sections.
QString CStylePackage::DefaultStyleFile(int index) {
  switch (index) {
    case 0:
      return QStringLiteral("Office2007.cjstyles");
    case 1:
      return QStringLiteral("WinXP.Luna.cjstyles");
    case 2:
      return QStringLiteral("WinXP.Royale.cjstyles");
    case 3:
      return QStringLiteral("Vista.cjstyles");
    default:
      return QString();
  }
}

// Index 0 has no settings file of its own: the empty name makes FindSection take the first
// section, which for the built-in Office 2007 package is NormalBlue.
QString CStylePackage::DefaultSettingsFile(int index) {
  switch (index) {
    case 1:
      return QStringLiteral("NormalBlue.INI");
    case 2:
      return QStringLiteral("NormalRoyale.INI");
    case 3:
      return QStringLiteral("NormalBlack.INI");
    default:
      return QString();
  }
}

// The name is matched whole but without regard to case. An unknown one gives a package with no
// display name and no sections, so FindSection returns null for it.
CStylePackage CStylePackage::BuiltIn(const QString& styleFileName) {
  CStylePackage package;
  const QString name = styleFileName.toLower();
  std::vector<Look> looks;
  if (name == QLatin1String("office2007.cjstyles")) {
    package.m_displayName = QStringLiteral("Office 2007");
    looks = {{"NormalBlue.ini", "NormalBlue", 0xffe3efff, 0xffffffff, 0xff15428b, 0xffd5e4f7, 0xff3d7bd5, 0xffc4dbf9,
              0xff15428b, 0xff8db2e3},
             {"NormalBlack.ini", "NormalBlack", 0xffdfe3e8, 0xffffffff, 0xff202020, 0xffcfd4da, 0xff596877, 0xff4a4f56,
              0xfff0f0f0, 0xff2b2f33},
             {"NormalSilver.ini", "NormalSilver", 0xffeef0f3, 0xffffffff, 0xff3e4a5c, 0xffdde1e7, 0xff7d8ea5,
              0xffd9dde4, 0xff3e4a5c, 0xffa9b2c0}};
  } else if (name == QLatin1String("winxp.luna.cjstyles")) {
    package.m_displayName = QStringLiteral("Luna");
    looks = {{"NormalBlue.INI", "NormalBlue", 0xffece9d8, 0xffffffff, 0xff000000, 0xffece9d8, 0xff316ac5, 0xff2459d6,
              0xffffffff, 0xff0a246a},
             {"NormalHomestead.INI", "NormalHomestead", 0xffece9d8, 0xffffffff, 0xff000000, 0xffe3e6c6, 0xff93a070,
              0xff8ba169, 0xffffffff, 0xff5d6b3e},
             {"NormalMetallic.INI", "NormalMetallic", 0xffece9d8, 0xffffffff, 0xff000000, 0xffe0dfe3, 0xff8f8fa5,
              0xffb2b4bf, 0xff000000, 0xff7b7d8f}};
  } else if (name == QLatin1String("winxp.royale.cjstyles")) {
    package.m_displayName = QStringLiteral("Royale");
    looks = {{"NormalRoyale.INI", "NormalRoyale", 0xffebe9ed, 0xffffffff, 0xff000000, 0xffe6e3eb, 0xff335ea8,
              0xff3a6ed9, 0xffffffff, 0xff1c3e8c}};
  } else if (name == QLatin1String("vista.cjstyles")) {
    package.m_displayName = QStringLiteral("Vista");
    looks = {{"NormalBlack.INI", "NormalBlack", 0xfff0f0f0, 0xffffffff, 0xff000000, 0xffe8e8e8, 0xff3399ff, 0xff1d2733,
              0xffffffff, 0xff0b1118}};
  }
  for (const Look& look : looks) package.m_sections.push_back(SectionOf(look));
  return package;
}

bool CStylePackage::Load(const QString& folder) {
  // Both are emptied first so that loading a second folder into the same object does not mix two
  // packages.
  m_displayName.clear();
  m_sections.clear();
  const IniSections themes = ParseIni(ReadSmallFile(QDir(folder).filePath(QStringLiteral("Themes.ini"))));
  m_displayName = themes.value(QStringLiteral("theme")).value(QStringLiteral("displayname"));
  // Without a DisplayName the folder's name up to its last dot stands in: "WinXP.Luna.cjstyles"
  // gives "WinXP.Luna".
  if (m_displayName.isEmpty()) m_displayName = QFileInfo(folder).completeBaseName();
  // Sections come out sorted by name, so "file.normalblack.ini" precedes "file.normalblue.ini"
  // whatever their order in the file. This decides which one FindSection returns for an empty
  // name.
  for (auto it = themes.cbegin(); it != themes.cend(); ++it) {
    if (!it.key().startsWith(QLatin1String("file."))) continue;
    StyleSection section;
    // Cuts the 5 characters of "file."; the rest is in lower case, which is why FindSection
    // compares without regard to case.
    section.settingsFile = it.key().mid(5);
    section.colorSchemes = SplitList(it.value().value(QStringLiteral("colorschemes")));
    section.sizes = SplitList(it.value().value(QStringLiteral("sizes")));
    // A package's file gives the size as any file gives a whole number; one that does not read,
    // or lies outside 0 to 72, is the system's.
    if (!ReadWholeNumberText(it.value().value(QStringLiteral("fontsize")), section.fontPointSize) ||
        section.fontPointSize < 0 || section.fontPointSize > 72)
      section.fontPointSize = 0;
    const QString paletteFile = PackageFile(folder, it.value().value(QStringLiteral("palette")));
    if (!paletteFile.isEmpty()) {
      const IniSections palette = ParseIni(ReadSmallFile(paletteFile));
      const QMap<QString, QString> roles = palette.value(QStringLiteral("palette"));
      for (auto role = roles.cbegin(); role != roles.cend(); ++role) {
        const QColor colour(role.value());
        // A value that is no colour is skipped, so that role is simply absent from the palette and
        // the other roles still count.
        if (colour.isValid()) section.palette.insert(role.key(), colour);
      }
    }
    const QString sheetFile = PackageFile(folder, it.value().value(QStringLiteral("stylesheet")));
    if (!sheetFile.isEmpty()) section.styleSheet = ReadSmallFile(sheetFile);
    m_sections.push_back(std::move(section));
  }
  return !m_sections.empty();
}

// The result points into m_sections, so it holds until the next Load or the end of the package.
// Null means that the package has no sections or none of that name; callers must check for it.
const StyleSection* CStylePackage::FindSection(const QString& settingsFile) const {
  if (m_sections.empty()) return nullptr;
  if (settingsFile.isEmpty()) return &m_sections.front();
  // "[file.NormalBlue]" and "[file.NormalBlue.ini]" both name the settings file "NormalBlue.ini".
  const auto bare = [](const QString& name) {
    // Both sides are stripped, so "NormalBlue.INI" and "normalblue" meet as the same name.
    return name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive) ? name.chopped(4) : name;
  };
  for (const StyleSection& section : m_sections)
    if (bare(section.settingsFile).compare(bare(settingsFile), Qt::CaseInsensitive) == 0) return &section;
  return nullptr;
}

}  // namespace frame
