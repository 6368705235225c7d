/*
 * Turns the choices of the import dialog into element queries or type bits, and writes a run's
 * summary and log as one UTF-8 file.
 */
#include "xml/ImportInstructions.h"

#include "platform/ReplacementFile.h"

// Selection is not looked at here, so Ok() must run first for "all items" to count as checked
// types.
QStringList CXMLImportInstructions::GetQueries() const {
  QStringList queries{QStringLiteral("//nutrientNode")};
  if (Recipes) queries << QStringLiteral("//recipe");
  if (Ingredients) queries << QStringLiteral("//ingredient");
  if (Persons && HasPersons) queries << QStringLiteral("//person");
  if (Labels && HasLabels) queries << QStringLiteral("//label");
  return queries;
}

int CXMLImportInstructions::GetTypeFlags() const {
  // Needs no Ok() before it: with persons but no labels offered, "all items" gives 0x7.
  if (Selection == 0) return (HasPersons ? 0x7 : 0x6) | (HasLabels ? 0x8 : 0);
  int flags = 0;
  if (Recipes) flags |= 0x2;
  if (Ingredients) flags |= 0x4;
  if (Persons && HasPersons) flags |= 0x1;
  if (Labels && HasLabels) flags |= 0x8;
  return flags;
}

bool SaveImportLog(const QString& path, const QString& summaryText, const QString& logText) {
  // Saved where the path leads without another user's link on the way (platform/WritePath.h), in
  // the folder that walk holds.
  QString why;
  return platform::WriteWholeFile(path, (summaryText + QLatin1Char('\n') + logText).toUtf8(), why);
}
