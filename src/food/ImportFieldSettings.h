#pragma once
// What the setting of one field from the text of an import row needs of the run's format
// settings: the text qualifier and whether the maker's nutrient values of the maker's items are
// protected. The import run fills it from its own settings.
#include <QString>

struct CImportFieldSettings {
  QString TextQualifier;
  bool ProtectTarqNutrients = false;
};

// The text without the qualifier: each single qualifier is removed and each doubled one becomes
// one. A text without the qualifier, and an empty qualifier, leave the text as it is.
QString UnqualifyText(const CImportFieldSettings& settings, const QString& text);
