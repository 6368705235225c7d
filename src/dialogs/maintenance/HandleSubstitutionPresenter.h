#pragma once
// The logic of "Substitute Found": an item of a report's recipe or diet log is no longer
// available and the database knows a substitute. Yes uses the substitute this time; Yes to all
// also replaces the missing item by it in every list of the type (after a confirmation); No
// keeps the missing item. The answers are the dialog's results: 1 use the substitute, 2 keep.
#include <QString>

#include "app/SearchReplaceService.h"

class CBaseFoodInterface;

class CHandleSubstitutionPresenter {
 public:
  // The object type of the lists: 2 recipe items, 7 meal items.
  CHandleSubstitutionPresenter(const CBaseFoodInterface& missing, const CBaseFoodInterface& substitute, int objectType);

  QString GetMissingText() const { return m_missingText; }
  // The substitute's name, then " - " and its product and supplier names when it has them.
  QString GetSubstituteText() const { return m_substituteText; }
  const searchreplace::ReplaceItem& GetMissingItem() const { return m_missing; }
  const searchreplace::ReplaceItem& GetSubstituteItem() const { return m_substitute; }

  int Yes() const { return 1; }
  // Asks "These changes are irreversible..."; on Yes replaces; a failure is shown. Always 1.
  int YesToAll() const;
  int No() const { return 2; }

 private:
  int m_objectType;
  searchreplace::ReplaceItem m_missing;
  searchreplace::ReplaceItem m_substitute;
  QString m_missingText;
  QString m_substituteText;
};
