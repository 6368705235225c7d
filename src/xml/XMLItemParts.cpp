// The parts of an item element beside its common attributes: label page objects, the UPC-A
// barcode, the ingredient statement in three languages and the owner's name.
#include "database/PersistDelete.h"
#include "database/PersistIngredientStatements.h"
#include "food/BarcodeData.h"
#include "food/BaseFoodInterface.h"
#include "food/IngredientStatementInfo.h"
#include "food/Recipe.h"
#include "platform/Prompt.h"
#include "settings/LabelPageLayout.h"
#include "settings/PersistOwners.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "xml/XMLBaseFood.h"
#include "xml/XMLDataNode.h"

namespace {

// Writing and reading share these names, so a change here also shuts out files already written.
// The first two name child elements, the third an attribute of the item's own element.
const QString kPageLayout = QStringLiteral("labelPageLayout");
const QString kIngredientStmt = QStringLiteral("ingredientStmt");
const QString kOwnerName = QStringLiteral("ownerName");

}  // namespace

// ---- Label page objects ------------------------------------------------------------------------

bool CXMLBaseFood::WritePageLayouts(CXMLDataNode& element, CBaseFoodInterface& item) {
  const CLabelPageLayoutList* layouts = item.GetPageLayouts();
  // False means the item has no layout list at all; an empty list writes nothing and still returns
  // true.
  if (!layouts) return false;
  for (int i = 0; i < layouts->GetCount(); ++i) {
    const CLabelPageLayout* object = layouts->GetAt(i);
    if (!object) continue;
    CXMLDataNode* node = element.AddChild(kPageLayout);
    node->SetAttribute(QStringLiteral("labelPageObjectType"), object->GetObjectType());
    node->SetAttribute(QStringLiteral("labelPageObjectTop"), object->GetTop());
    node->SetAttribute(QStringLiteral("labelPageObjectLeft"), object->GetLeft());
    node->SetAttribute(QStringLiteral("labelPageObjectWidth"), object->GetWidth());
    node->SetAttribute(QStringLiteral("labelPageObjectHeight"), object->GetHeight());
    node->SetAttribute(QStringLiteral("labelPageLayoutHideObject"), object->GetHideLabelObject());
    node->SetAttribute(QStringLiteral("labelPageLayoutHideFrame"), object->GetHideLabelObjectFrame());
    node->SetAttribute(QStringLiteral("labelPageLayoutAutoSize"), object->GetAutoSizeHeight());
    node->SetAttribute(QStringLiteral("labelPageLayoutFontDesc"), object->GetFont());
  }
  return true;
}

// Updates the item's own layout objects in place and never adds one. Each element finds its object
// by type, not by position, so the order in the file does not matter. An element without a type,
// or with one the item lacks, is skipped, and an object the file does not mention keeps its
// values.
bool CXMLBaseFood::ReadPageLayouts(CXMLDataNode& element, CBaseFoodInterface& item) {
  const CLabelPageLayoutList* layouts = item.GetPageLayouts();
  if (!layouts) return false;
  for (const CXMLDataNode* node : element.FindChildren(kPageLayout)) {
    int type = 0;
    if (!node->GetAttribute(QStringLiteral("labelPageObjectType"), type)) continue;
    CLabelPageLayout* object = layouts->FindByObjectType(type);
    if (!object) continue;
    // Set back to -1 before each number, so a value from the attribute before cannot pass for this
    // one; -1 fails all four range checks.
    double value = -1.0;
    if (node->GetAttribute(QStringLiteral("labelPageObjectTop"), value) && value >= 0.0) object->SetTop(value);
    value = -1.0;
    if (node->GetAttribute(QStringLiteral("labelPageObjectLeft"), value) && value >= 0.0) object->SetLeft(value);
    value = -1.0;
    // Sizes must be above 0, while positions may be 0: a top of 0 is taken, a width of 0 leaves
    // the object's width as it was.
    if (node->GetAttribute(QStringLiteral("labelPageObjectWidth"), value) && value > 0.0) object->SetWidth(value);
    value = -1.0;
    if (node->GetAttribute(QStringLiteral("labelPageObjectHeight"), value) && value > 0.0) object->SetHeight(value);
    // Needs no reset between reads, since each setter runs only when its own attribute was read.
    bool flag = false;
    if (node->GetAttribute(QStringLiteral("labelPageLayoutHideObject"), flag)) object->SetHideLabelObject(flag);
    if (node->GetAttribute(QStringLiteral("labelPageLayoutHideFrame"), flag)) object->SetHideLabelObjectFrame(flag);
    if (node->GetAttribute(QStringLiteral("labelPageLayoutAutoSize"), flag)) object->SetAutoSizeHeight(flag);
    QString font;
    if (node->GetAttribute(QStringLiteral("labelPageLayoutFontDesc"), font)) object->SetFont(font);
  }
  return true;
}

// ---- Barcode ------------------------------------------------------------------------------------

bool CXMLBaseFood::WriteBarcodeData(CXMLDataNode& element, CBaseFoodInterface& item) {
  const CBarcodeData barcode = item.GetBarcodeData();
  // A format code of -1 leaves the attribute out altogether, so false here means that nothing was
  // written.
  if (barcode.GetFormatCode() == -1) return false;
  element.SetAttribute(QStringLiteral("UPCABarcodeData"), barcode.GetDataString());
  return true;
}

bool CXMLBaseFood::ReadBarcodeData(CXMLDataNode& element, CBaseFoodInterface& item) {
  QString text;
  // Without the attribute the item keeps the barcode it has.
  if (!element.GetAttribute(QStringLiteral("UPCABarcodeData"), text)) return false;
  CBarcodeData barcode;
  barcode.SetFromDataString(text);
  item.SetBarcodeData(barcode);
  return true;
}

// ---- Ingredient statement -------------------------------------------------------------------------

bool CXMLBaseFood::WriteIngredientStatement(CXMLDataNode& element, CBaseFoodInterface& item) {
  // The text depends on the preferences of whoever exports, not on the item alone. Both settings
  // count as on only at exactly 1.
  const CPreferences& preferences = util::Preferences();
  const bool upper = preferences.GetIngredientStmtForceUpperCase() == 1;
  const bool lessThanTwoPercent = preferences.GetIngredientStmtLessThan2Pct() == 1;
  const CIngredientStatementInfo statement = item.GetIngredientStatementInfo();
  // A recipe builds its statement from its lines, with the "less than 2%" grouping when chosen.
  const auto* recipe = dynamic_cast<const CRecipe*>(&item);
  // One element per language is written even when its texts are empty; the number 1 to 3 is what
  // ReadIngredientStatement sorts them by.
  for (int language = 1; language <= 3; ++language) {
    CXMLDataNode* node = element.AddChild(kIngredientStmt);
    node->SetAttribute(QStringLiteral("languageEnum"), language);
    node->SetAttribute(QStringLiteral("ingStmtAltName"), statement.GetAltName(language));
    node->SetAttribute(QStringLiteral("ingStmtText"),
                       recipe ? recipe->GetIngredientStatementText(language, upper, lessThanTwoPercent)
                              : item.GetIngredientStatementText(language, upper));
  }
  return true;
}

// Gathers the file's texts into a new statement, looks it up in the database, then saves it or
// deletes the stored one, and last hands it to the item. A database failure makes the result false
// and adds to errorText but does not stop the later steps. Only a missing connection returns
// early, with the item unchanged.
bool CXMLBaseFood::ReadIngredientStatement(CXMLDataNode& element, CBaseFoodInterface& item, bool upperCase,
                                           QString& errorText) {
  daxLayer::ConnectionPtr conn;
  if (!GetConnection(conn)) return false;
  CIngredientStatementInfo statement;
  for (const CXMLDataNode* node : element.FindChildren(kIngredientStmt)) {
    // Stays -1 when the attribute is missing. Such an element is skipped silently, while one that
    // gives a number such as 4 is skipped with a note.
    int language = -1;
    node->GetAttribute(QStringLiteral("languageEnum"), language);
    if (language < 1 || language > 3) {
      if (node->HasAttribute(QStringLiteral("languageEnum")))
        NoteElementNotRead(*node, QStringLiteral("is in no language of the program (1 to 3)"));
      continue;
    }
    statement.SetStatement(language, true, node->GetAttribute(QStringLiteral("ingStmtAltName")),
                           node->GetAttribute(QStringLiteral("ingStmtText")));
  }
  bool result = true;
  // Taken before the lookup, which is handed the same statement object. The forced upper case
  // applies to this search text, so it affects which stored statement can be found.
  const QString english = statement.GetText(1, upperCase);
  QString lookupError;
  if (CPersist::LoadIngredientStatementByText(conn, statement.GetAltName(1), english, statement, lookupError) != 0) {
    platform::ShowMessage(lookupError, platform::PromptIcon::Error);
    errorText += lookupError;
    result = false;
  }
  QString saveError;
  // An empty statement is not saved. If it carries a key above 0, the stored record is deleted;
  // the key then becomes -1, so the item does not point to a deleted record.
  if (statement.IsEmpty()) {
    if (statement.GetIngStmtKey() > 0 &&
        CPersist::DeleteIngredientStatement(conn, statement.GetIngStmtKey(), saveError) != 0) {
      errorText += saveError;
      result = false;
    }
    statement.SetIngStmtKey(-1);
  } else if (statement.SaveToDB(conn, saveError) != 0) {
    platform::ShowMessage(saveError, platform::PromptIcon::Error);
    errorText += saveError;
    result = false;
  }
  // Comes after the save or delete so that the item receives the key as those steps left it.
  item.SetIngredientStatementInfo(statement);
  return result;
}

// ---- Owner ------------------------------------------------------------------------------------------

bool CXMLBaseFood::WriteOwnerName(CXMLDataNode& element, CBaseFoodInterface& item) {
  const int ownerId = item.GetOwnerId();
  QString name;
  // An id of 0 or less needs no connection and writes an empty name. If the name of a real id
  // cannot be fetched, the attribute is left out and the result is false.
  if (ownerId > 0) {
    daxLayer::ConnectionPtr conn;
    QString error;
    if (!GetConnection(conn) || CPersist::GetOwnerFullName(conn, name, ownerId, error) != 0) return false;
  }
  element.SetAttribute(kOwnerName, name);
  return true;
}

bool CXMLBaseFood::ReadOwnerName(CXMLDataNode& element, CBaseFoodInterface& item, QString& errorText) {
  QString name;
  // A file that names no owner is no failure: the item keeps the owner it has.
  if (!element.GetAttribute(kOwnerName, name)) return true;
  daxLayer::ConnectionPtr conn;
  if (!GetConnection(conn)) return false;
  int ownerId = -1;
  QString error;
  // Any result but 0 leads to the fallback below, whatever the cause.
  if (CPersist::GetOwnerIdFromName(conn, name, ownerId, false, error) == 0) {
    item.SetOwnerId(ownerId);
    return true;
  }
  // A file never adds owners: an owner this database does not know becomes the importing user.
  error.clear();
  const std::optional<int> current = CPersist::FindCurrentOwnerId(conn, true, error);
  // With no current owner to fall back on, the read fails and the item's owner stays unchanged.
  if (!current) return false;
  item.SetOwnerId(*current);
  // The warning goes into errorText although the result is true, so text there does not by itself
  // mean failure. The space at its end parts it from the next message appended.
  errorText +=
      QStringLiteral("Warning: Owner \"%1\" is not known in this database; the item belongs to you. ").arg(name);
  return true;
}
