#pragma once
// The checks of an item's ingredient statement before the item is saved: a stored statement
// that other items share may be changed for all of them or split off for this item alone, and
// a new statement that looks like stored ones may take one of those instead.
//
// The two choices are the user's. The window program installs dialogs for them; until then
// (unattended runs, tests) the headless choices answer with what loses nothing and touches no
// other item: change only this item, and keep the new statement.
#include <QString>
#include <cstdio>

#include "database/DaxConnectionFwd.h"
#include "food/IngredientStatementInfo.h"
#include "util/LongVector.h"

// The answers of the two choices (the window kit's dialog results).
namespace isChoice {
constexpr int kCancel = 2;
// Shared statement: split it off for this item (any answer other than this and cancel changes
// the statement for every item that shares it).
constexpr int kChangeOnlyThisItem = 1001;
constexpr int kChangeForAll = 1;
// Similar statements: take the chosen stored one, or keep this as a new statement.
constexpr int kUseSelected = 1000;
constexpr int kMakeNew = 1001;
}  // namespace isChoice

class IIngredientStatementChoices {
 public:
  virtual ~IIngredientStatementChoices() = default;
  // The statement is shared with the other items (base-food keys): kChangeOnlyThisItem,
  // kCancel, or anything else to change it for all.
  virtual int AskSharedStatement(const CLongVector& otherItems) = 0;
  // Stored statements (keys) look like the new one: kUseSelected with the chosen key set,
  // kMakeNew or kCancel.
  virtual int AskDuplicateStatement(const CLongVector& statementKeys, int& chosenKey) = 0;
};

// Writes each choice to a stream (standard error by default) and takes the safe answer.
class HeadlessIngredientStatementChoices : public IIngredientStatementChoices {
 public:
  explicit HeadlessIngredientStatementChoices(std::FILE* out = stderr) : m_out(out) {}
  int AskSharedStatement(const CLongVector& otherItems) override;
  int AskDuplicateStatement(const CLongVector& statementKeys, int& chosenKey) override;

 private:
  std::FILE* m_out;
};

// The choices in use; headless ones until another is installed.
IIngredientStatementChoices& IngredientStatementChoices();
// Installs the choices (the caller keeps them alive while installed); null restores the default.
void SetIngredientStatementChoices(IIngredientStatementChoices* choices);

// A stored statement (key above 0) shared with other base foods than the item asks whether to
// change it for all of them (nothing to do), for this item only (the statement gets key -1 and
// is saved as a new one) or to cancel (0). A failed lookup shows its text and gives 0.
int CheckSharedIngredientStatement(const daxLayer::ConnectionPtr& conn, int itemKey,
                                   CIngredientStatementInfo& statement);
// A new statement (rememberedKey -1) is compared with the stored English statements of the
// same alternate name or, without one, of the same first ten characters of text. When others
// than itself match, the user keeps it as new (key -1), takes a stored one (its key and texts
// are loaded into the statement) or cancels (0). A failed lookup or load shows its text and
// gives 0, the statement left as it was.
int CheckDuplicateIngredientStatement(const daxLayer::ConnectionPtr& conn, int rememberedKey,
                                      CIngredientStatementInfo& statement);
// Both checks, the second with the statement's key from before the first; 1 when the item may
// be saved with the statement as it now is, 0 when the user cancelled or a lookup failed.
int CheckIngredientStatement(const daxLayer::ConnectionPtr& conn, int itemKey, CIngredientStatementInfo& statement);
