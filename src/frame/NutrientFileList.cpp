/*
 * Collects the nutrient files of up to two folders into one flat list of command id, caption and
 * path. Each folder becomes a group of a temporary entry tree, which is then walked to copy its
 * files out, so nothing returned refers to the tree.
 */
#include "frame/NutrientFileList.h"

#include <QDir>
#include <QFileInfo>

#include "app/TARQApp.h"
#include "report/framework/MenuDataTreeNode.h"
#include "settings/Preferences.h"

namespace frame {

namespace {

// The files of one folder as the entry tree lists them; no subfolder is entered.
QList<reportframework::CListedFile> FolderListing(const QString& folder) {
  QList<reportframework::CListedFile> listing;
  for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Readable, QDir::Name))
    listing.append({QDir(folder).filePath(file.fileName()), false});
  return listing;
}

}  // namespace

std::vector<NutrientFileEntry> ListNutrientFiles(const CTARQApp& app) {
  QStringList folders;
  if (const CPreferences* preferences = app.GetPreferences();
      preferences && !preferences->NutrientFilesFolderPath.isEmpty())
    folders << QDir::cleanPath(preferences->NutrientFilesFolderPath);
  const QString own = app.GetNutrientFilesFolder();
  // Both paths are cleaned before they are compared, so "C:/Nut/" and "C:/Nut" count as one folder
  // and its files are not offered twice. The preferences' folder stays first.
  if (!own.isEmpty() && !folders.contains(QDir::cleanPath(own))) folders << QDir::cleanPath(own);

  // One group per folder, numbered on from the first.
  reportframework::CMenuDataTreeNode root;
  root.SetFolder(true);
  // Declared outside the loop because the groups share one run of command ids; a counter for each
  // folder would start both at kCommandFirstNutrientFile.
  int counter = 0;
  for (const QString& folder : folders) {
    reportframework::CMenuDataTreeNode group;
    group.SetFolder(true);
    group.ScanFolderDirect(FolderListing(folder), folder, {QStringLiteral("nut")}, kCommandFirstNutrientFile, counter,
                           true, false, {});
    root.AddChild(group);
  }
  std::vector<NutrientFileEntry> entries;
  root.ForEachReport([&entries](reportframework::CMenuDataTreeNode& file) {
    entries.push_back({file.GetCommandId(), file.GetCaption(), file.GetKey()});
  });
  return entries;
}

}  // namespace frame
