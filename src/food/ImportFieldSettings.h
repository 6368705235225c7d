#pragma once
// What the setting of one field from the text of an import row needs of the run's format
// settings: the text qualifier, whether the maker's nutrient values of the maker's items are
// protected and whether the run makes new items. The import run fills it from its own settings.
#include <QString>

struct CImportFieldSettings {
  QString TextQualifier;
  bool ProtectTarqNutrients = false;
  // The run makes new items (a create), each under a key drawn for it: a key column that is no
  // number leaves it that key.
  bool NewItems = false;
};

// The text without the run's qualifier, by the rule of every import text (util::UnqualifyText):
// "" gives the empty text, a doubled qualifier one qualifier, a single one is dropped.
QString UnqualifyText(const CImportFieldSettings& settings, const QString& text);
