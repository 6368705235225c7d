#pragma once
// The 16 by 16 command icons of the main frame and its task panel, drawn in code: the item
// kinds, the two report lists, and the standard commands of the toolbars.
#include <QIcon>
#include <QPixmap>

namespace frame {

// The drawn picture of an icon or command id; a null pixmap for an id without one.
QPixmap CommandPixmap(int id);
QIcon CommandIcon(int id);
// The icon of a window on a document of the type (3 person, 2 recipe, 1 ingredient, else a
// label), as the task panel shows the kind.
QIcon DocumentKindIcon(int documentType);
// The icon of a settings document's window: an export's or an import's.
QIcon SettingsDocumentIcon(bool exportDocument);

}  // namespace frame
