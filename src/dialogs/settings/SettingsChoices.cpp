#include "dialogs/settings/SettingsChoices.h"

namespace settingsdialogs {

namespace {
// The separators after the tab, shared by both pages.
QStringList SeparatorsAfterTab() {
  return {QStringLiteral(",  (Comma)"),        QStringLiteral("~ (Tilde)"),      QStringLiteral("*  (Asterisk)"),
          QStringLiteral("$ (Dollar Sign)"),   QStringLiteral("# (Pound Sign)"), QStringLiteral("' (Single Quote)"),
          QStringLiteral("\" (Double Quote)"), QStringLiteral("| (Pipe)")};
}

const char* const kPanelFileTypes[] = {".bmp", ".gif", ".tif", ".png"};
}  // namespace

QStringList ExportSeparatorTexts() { return QStringList{QStringLiteral("     (Tab)")} + SeparatorsAfterTab(); }

QStringList ImportSeparatorTexts() { return QStringList{QStringLiteral("(Tab)")} + SeparatorsAfterTab(); }

QStringList QualifierTexts() {
  return {QStringLiteral("|   (Pipe)"),        QStringLiteral("~ (Tilde)"),      QStringLiteral("*  (Asterisk)"),
          QStringLiteral("$ (Dollar Sign)"),   QStringLiteral("# (Pound Sign)"), QStringLiteral("' (Single Quote)"),
          QStringLiteral("\" (Double Quote)"), QStringLiteral(" None")};
}

QStringList PanelFileTypeTexts() {
  return {QStringLiteral("Bitmap (*.bmp)"), QStringLiteral("GIF (*.gif)"), QStringLiteral("TIFF (*.tif)"),
          QStringLiteral("PNG (*.png)")};
}

QString PanelFileTypeAt(int index) {
  return QString::fromLatin1(index >= 0 && index < 4 ? kPanelFileTypes[index] : kPanelFileTypes[0]);
}

int PanelFileTypeIndex(const QString& extension) {
  for (int i = 1; i < 4; ++i) {
    if (extension.compare(QLatin1String(kPanelFileTypes[i]), Qt::CaseInsensitive) == 0) return i;
  }
  return 0;
}

QStringList PanelSuffixTexts() {
  return {QStringLiteral("None"), QStringLiteral("User Code"), QStringLiteral("Primary Key")};
}

QStringList MatchActionTexts() {
  return {QStringLiteral("Always replace the database item with the imported item."),
          QStringLiteral("Always leave the database item unchanged."),
          QStringLiteral("Use the most recent of the two items."), QStringLiteral("Ask each time.")};
}

}  // namespace settingsdialogs
