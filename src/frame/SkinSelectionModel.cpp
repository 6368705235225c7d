/*
 * Turns the choices of a skin dialog into calls on the frame's skin. ReloadStyles scans a folder
 * tree into m_styles; SelectStyle builds the colour and size rows of one package, and these rows
 * hold indexes into that package's themes, so they must be rebuilt whenever the list or the chosen
 * package changes. SelectColor and SelectSize move the chosen row and, like SelectStyle, go on to
 * ApplyTheme, which looks up the matching theme and loads it. The option, default skin and
 * task-panel setters bypass the list and go straight to the skin, then redraw.
 */
#include "frame/SkinSelectionModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "frame/FrameSkin.h"
#include "platform/Paths.h"

namespace frame {

namespace {

// Themes.ini is small; anything larger is not one.
constexpr qint64 kMaxThemesIniSize = 256 * 1024;
// A display name longer than this is cut.
constexpr int kMaxDisplayName = 256;
// Subfolders deeper than this are not scanned.
constexpr int kMaxDepth = 8;

bool IsStyleFileName(const QString& name) {
  return name.endsWith(QLatin1String(".msstyles"), Qt::CaseInsensitive) ||
         name.endsWith(QLatin1String(".cjstyles"), Qt::CaseInsensitive);
}

bool StartsWith(const QString& line, const char* prefix) {
  return line.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

}  // namespace

CSkinSelectionModel::CSkinSelectionModel(CFrameSkin& skin, std::function<void()> refresh)
    : m_skin(skin),
      m_refresh(std::move(refresh)),
      m_localFolder(skin.StylesFolder()),
      m_systemFolder(SystemStylesFolder()) {}

QString CSkinSelectionModel::SystemStylesFolder() { return platform::SystemDataFolder() + QStringLiteral("Styles/"); }

// Goes through the text once, with ini as the state: while it is empty, the lines up to the next
// file section are skipped. A section that lacks the scheme or the size adds nothing, because the
// next header clears what was gathered.
std::vector<ThemeInfo> CSkinSelectionModel::ReadThemesIni(const QString& text) {
  std::vector<ThemeInfo> themes;
  QString ini, scheme, size;
  for (const QString& raw : text.split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
    // "[file.NormalBlue]" has 17 characters, so mid(6, 10) cuts out "NormalBlue", which becomes
    // "NormalBlue.ini". "[file.]" has 7 and leaves the name empty, so its lines are skipped.
    if (StartsWith(line, "[file")) {
      // "[file.<name>]": the name between the dot and the closing bracket.
      ini = line.size() > 7 ? line.mid(6, line.size() - 7) : QString();
      if (!ini.isEmpty() && !ini.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive)) ini += QStringLiteral(".ini");
      scheme.clear();
      size.clear();
      continue;
    }
    if (line.startsWith(QLatin1Char('['))) {
      ini.clear();
      scheme.clear();
      size.clear();
      continue;
    }
    if (ini.isEmpty()) continue;
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 1) continue;
    const QString value = line.mid(equals + 1).trimmed();
    if (StartsWith(line, "ColorSchemes"))
      scheme = value;
    else if (StartsWith(line, "Sizes"))
      size = value;
    if (!scheme.isEmpty() && !size.isEmpty()) {
      themes.push_back({ini, scheme, size});
      ini.clear();  // one theme per file section
    }
  }
  return themes;
}

QString CSkinSelectionModel::ReadDisplayName(const QString& text) {
  bool inTheme = false;
  for (const QString& raw : text.split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      inTheme = line.compare(QLatin1String("[Theme]"), Qt::CaseInsensitive) == 0;
      continue;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (inTheme && equals > 0 &&
        line.left(equals).trimmed().compare(QLatin1String("DisplayName"), Qt::CaseInsensitive) == 0)
      return line.mid(equals + 1).trimmed().left(kMaxDisplayName);
  }
  return QString();
}

void CSkinSelectionModel::SetFolders(const QString& local, const QString& system) {
  m_localFolder = local;
  m_systemFolder = system;
}

void CSkinSelectionModel::ReloadStyles(int source) {
  m_source = source == SystemStyles ? SystemStyles : LocalStyles;
  m_styles.clear();
  // Drops the rows that pointed into the old list. With -1 it returns before ApplyTheme, so the
  // frame keeps its skin while the new list is built.
  SelectStyle(-1);
  ScanFolder(m_source == SystemStyles ? m_systemFolder : m_localFolder, 0);
}

void CSkinSelectionModel::ScanFolder(const QString& folder, int depth) {
  if (folder.isEmpty()) return;
  const QFileInfoList entries = QDir(folder).entryInfoList(
      QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& entry : entries) {
    // A folder with a style name is taken as a package and not searched further, and a plain file
    // with such a name is passed over. Other folders are entered down to kMaxDepth; links among
    // them are not followed, so a link back to a parent cannot make the scan go round.
    if (IsStyleFileName(entry.fileName())) {
      if (entry.isDir()) LoadStyleFile(entry.absoluteFilePath());
    } else if (entry.isDir() && !entry.isSymLink() && depth < kMaxDepth) {
      ScanFolder(entry.absoluteFilePath(), depth + 1);
    }
  }
}

void CSkinSelectionModel::LoadStyleFile(const QString& folder) {
  QFile file(QDir(folder).filePath(QStringLiteral("Themes.ini")));
  // A missing Themes.ini has size 0 and is caught by the failing open. The size is checked first
  // so that a huge file is never read.
  if (file.size() > kMaxThemesIniSize || !file.open(QIODevice::ReadOnly)) return;
  const QString text = QString::fromUtf8(file.read(kMaxThemesIniSize));
  SkinInfo skin{folder, ReadDisplayName(text), ReadThemesIni(text)};
  if (skin.displayName.isEmpty() || skin.themes.empty()) return;
  m_styles.push_back(std::move(skin));
}

void CSkinSelectionModel::SelectStyle(int row) {
  m_colorRows.clear();
  m_sizeRows.clear();
  m_colorRow = m_sizeRow = -1;
  m_style = row >= 0 && row < static_cast<int>(m_styles.size()) ? row : -1;
  if (m_style < 0) return;
  const std::vector<ThemeInfo>& themes = m_styles[m_style].themes;
  // Themes (Blue, Normal), (Blue, Large), (Silver, Normal) give the colour rows Blue at 0 and
  // Silver at 2, and the size rows Normal at 0 and Large at 1. The lists differ in length from the
  // themes, so a row number must go through Row::theme to reach a theme.
  const auto addOnce = [](std::vector<Row>& rows, const QString& text, int theme) {
    for (const Row& row : rows)
      if (row.text == text) return;
    rows.push_back({text, theme});
  };
  for (int i = 0; i < static_cast<int>(themes.size()); ++i) {
    addOnce(m_colorRows, themes[i].colorScheme, i);
    addOnce(m_sizeRows, themes[i].size, i);
  }
  m_colorRow = 0;
  m_sizeRow = 0;
  ApplyTheme();
}

void CSkinSelectionModel::SelectColor(int row) {
  m_colorRow = row >= 0 && row < static_cast<int>(m_colorRows.size()) ? row : -1;
  ApplyTheme();
}

void CSkinSelectionModel::SelectSize(int row) {
  m_sizeRow = row >= 0 && row < static_cast<int>(m_sizeRows.size()) ? row : -1;
  ApplyTheme();
}

bool CSkinSelectionModel::ApplyTheme() {
  if (m_style < 0 || m_colorRow < 0) return false;
  const SkinInfo& skin = m_styles[m_style];
  const QString scheme = skin.themes[m_colorRows[m_colorRow].theme].colorScheme;
  // An empty size matches any theme of the scheme, so without metrics or a size row the first
  // theme of that scheme in file order is loaded. With a size set both must match; a pair the
  // package does not offer loads nothing and gives false.
  const QString size = m_sizeRow >= 0 && ApplyMetrics() ? skin.themes[m_sizeRows[m_sizeRow].theme].size : QString();
  bool loaded = false;
  for (const ThemeInfo& theme : skin.themes) {
    if (theme.colorScheme == scheme && (size.isEmpty() || theme.size == size)) {
      m_skin.LoadSkin(skin.path, theme.iniFile);
      loaded = true;
      break;
    }
  }
  Refresh();
  return loaded;
}

void CSkinSelectionModel::SetDefaultSkin(int index) {
  m_skin.SetDefaultSkin(index);
  Refresh();
}

void CSkinSelectionModel::SetApplyMetrics(bool on) {
  m_skin.SetApplyMetrics(on ? 1 : 0);
  Refresh();
}

void CSkinSelectionModel::SetApplyFrame(bool on) {
  m_skin.SetApplyFrame(on ? 1 : 0);
  Refresh();
}

void CSkinSelectionModel::SetApplyColors(bool on) {
  m_skin.SetApplyColors(on ? 1 : 0);
  Refresh();
}

bool CSkinSelectionModel::ApplyMetrics() const { return m_skin.GetApplyOptions() & kApplyMetrics; }
bool CSkinSelectionModel::ApplyFrame() const { return m_skin.GetApplyOptions() & kApplyFrame; }
bool CSkinSelectionModel::ApplyColors() const { return m_skin.GetApplyOptions() & kApplyColors; }

// An index outside 0 to 6 changes nothing and does not redraw. Either branch writes both values,
// so going from 5 (colours 2, theme 2) to 1 (colours 6, theme 1) leaves nothing of the earlier
// choice.
void CSkinSelectionModel::SetTaskPanelTheme(int index) {
  if (index < 0 || index > 6) return;
  if (index <= 3) {
    m_skin.SetLunaTheme(6);
    m_skin.SetTheme(index);
  } else {
    m_skin.SetLunaTheme(index - 3);
    m_skin.SetTheme(2);
  }
  Refresh();
}

void CSkinSelectionModel::Refresh() {
  if (m_refresh) m_refresh();
}

}  // namespace frame
