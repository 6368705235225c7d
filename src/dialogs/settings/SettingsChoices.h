#pragma once
// The choices that the settings pages offer, as the drop lists show them: the field separators
// and text qualifiers by their index in a settings document, the panel image file types and
// name suffixes, and the match actions of an import.
#include <QString>
#include <QStringList>

namespace settingsdialogs {

// The field separators, index 0 to 8. The export page indents its tab entry by five blanks.
QStringList ExportSeparatorTexts();
QStringList ImportSeparatorTexts();
// The text qualifiers, index 0 to 7 (7: none).
QStringList QualifierTexts();

// "Bitmap (*.bmp)", "GIF (*.gif)", "TIFF (*.tif)", "PNG (*.png)".
QStringList PanelFileTypeTexts();
// The extension of a file type index (".bmp" for any index outside the list).
QString PanelFileTypeAt(int index);
// The index of a stored extension, without regard to case; anything unknown is the bitmap.
int PanelFileTypeIndex(const QString& extension);
// "None", "User Code", "Primary Key".
QStringList PanelSuffixTexts();

// What an import does with an item that matches one in the database, by MatchAction.
QStringList MatchActionTexts();

}  // namespace settingsdialogs
