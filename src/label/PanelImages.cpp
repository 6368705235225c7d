/*
 * Keeps the panel failure texts and the one pointer through which the program's panel drawing is
 * reached.
 */
#include "label/PanelImages.h"

#include "platform/ServiceRegistry.h"

namespace label {

const QString kPanelGenerateFailed = QStringLiteral("Failed to generate nutrition facts panel. ");
const QString kPanelSaveFailed = QStringLiteral("Failed to save nutrition facts panel. ");
const QString kPanelFolderMissing = QStringLiteral("Nutrition facts folder does not exist.");
const QString kPanelUnknownReason = QStringLiteral("Unknown reason.");
const QString kPanelNotExported = QStringLiteral("Nutrition facts panel was not exported to file: ");

namespace {
// Not owned: replacing or removing the drawing deletes nothing, so whoever installs it must keep
// it alive while it is installed.
IPanelImages* g_panelImages = nullptr;
}  // namespace

void SetPanelImages(IPanelImages* images) { g_panelImages = images; }

IPanelImages* GetPanelImages() { return g_panelImages; }
VARDOLIN_REGISTER_SERVICE("panel images", [] { return g_panelImages != nullptr; });

}  // namespace label
