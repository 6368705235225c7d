#pragma once
// What the "Skins and Style" dialog does, without its widgets: it lists the style packages of
// the local or the system styles folder, offers the colour schemes and font sizes of the chosen
// package, and applies every choice to the frame's skin at once. Whether a choice stays is the
// caller's decision (keep or restore the frame's skin).
//
// A package is listed when it is a folder named "<name>.cjstyles" or "<name>.msstyles" whose
// "Themes.ini" gives a DisplayName and at least one theme; packages are read as data only.
#include <QString>
#include <functional>
#include <vector>

namespace frame {

class CFrameSkin;

// One look of a package: its settings file, colour scheme and size.
struct ThemeInfo {
  QString iniFile;
  QString colorScheme;
  QString size;
};

// One listed package: its folder, display name and themes in file order.
struct SkinInfo {
  QString path;
  QString displayName;
  std::vector<ThemeInfo> themes;
};

class CSkinSelectionModel {
 public:
  enum Source { LocalStyles = 0, SystemStyles = 1 };
  // A row of the colour or size box: its text and the theme it points at.
  struct Row {
    QString text;
    int theme = -1;
  };

  // skin: the frame's skin, changed by every choice; refresh: redraws the frame afterwards.
  CSkinSelectionModel(CFrameSkin& skin, std::function<void()> refresh);

  // The system styles folder: the system data folder followed by "Styles/".
  static QString SystemStylesFolder();
  // The themes of a Themes.ini text: one per "[file.<name>]" section that names both a colour
  // scheme and a size, with "<name>" (".ini" added when missing) as its settings file.
  static std::vector<ThemeInfo> ReadThemesIni(const QString& text);
  // The DisplayName of the "[Theme]" section; empty when there is none.
  static QString ReadDisplayName(const QString& text);

  // The folders the two sources read (the frame's styles folder and SystemStylesFolder()).
  void SetFolders(const QString& local, const QString& system);

  // Empties the list and both boxes and lists the packages of the source's folder and its
  // subfolders; no package is selected afterwards.
  void ReloadStyles(int source);
  int GetSource() const { return m_source; }
  const std::vector<SkinInfo>& Styles() const { return m_styles; }
  int SelectedStyle() const { return m_style; }

  // Fills the colour and size boxes from the package's themes (each text once, pointing at its
  // first theme), selects the first row of each and applies. -1 clears the selection.
  void SelectStyle(int row);
  const std::vector<Row>& ColorRows() const { return m_colorRows; }
  const std::vector<Row>& SizeRows() const { return m_sizeRows; }
  int ColorRow() const { return m_colorRow; }
  int SizeRow() const { return m_sizeRow; }
  void SelectColor(int row);
  void SelectSize(int row);
  // Loads the package's theme of the chosen colour scheme and, with "Apply metrics" on, the
  // chosen size; the frame is redrawn in any case once a colour row is chosen. True when a
  // theme was loaded.
  bool ApplyTheme();

  // The default skins 0 to 4 ("Office 2007", "Luna", "Royale", "Vista", "Default").
  void SetDefaultSkin(int index);
  void SetApplyMetrics(bool on);
  void SetApplyFrame(bool on);
  void SetApplyColors(bool on);
  bool ApplyMetrics() const;
  bool ApplyFrame() const;
  bool ApplyColors() const;
  // The task-panel theme radios 0 to 6: 0 to 3 are the bar themes with the native colours (6);
  // 4 to 6 are theme 2 in the colours 1 to 3.
  void SetTaskPanelTheme(int index);

 private:
  void ScanFolder(const QString& folder, int depth);
  void LoadStyleFile(const QString& folder);
  void Refresh();

  CFrameSkin& m_skin;
  std::function<void()> m_refresh;
  QString m_localFolder;
  QString m_systemFolder;
  int m_source = LocalStyles;
  std::vector<SkinInfo> m_styles;
  int m_style = -1;
  std::vector<Row> m_colorRows;
  std::vector<Row> m_sizeRows;
  int m_colorRow = -1;
  int m_sizeRow = -1;
};

}  // namespace frame
