#pragma once
// The loaders of the process-wide reference lists, and the start-up order in which the
// application runs them.
//
// Every loader empties its list first (a reload replaces the list, never doubles it), reads
// its table or procedure with bound parameters, and returns true when the list was loaded.
// A failure leaves the rows read so far in the list, returns false and puts its text into
// the caller's error text (each loader as its start-up report expects). A progress display,
// when given, shows "Loading " and the name of each row where the list has one.
#include <QString>
#include <functional>

#include "database/DaxConnectionFwd.h"

namespace daxLayer {
class CStartupReads;
}

class CIProgressDisplay;
class CLongVector;

bool LoadProductList(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress = nullptr);
bool LoadSupplierList(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress = nullptr);
bool LoadFatBlendList(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress = nullptr);
bool LoadFieldInfoList(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress = nullptr);
bool LoadMeasureInfoList(const daxLayer::ConnectionPtr& conn, QString& errorText,
                         CIProgressDisplay* progress = nullptr);
bool LoadGenderInfoList(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress = nullptr);
bool LoadActivityInfoList(const daxLayer::ConnectionPtr& conn, QString& errorText,
                          CIProgressDisplay* progress = nullptr);
bool LoadNutrientInfoList(const daxLayer::ConnectionPtr& conn, QString& errorText,
                          CIProgressDisplay* progress = nullptr);
bool LoadClaimNutrientsList(const daxLayer::ConnectionPtr& conn, QString& errorText);
bool LoadClaimsList(const daxLayer::ConnectionPtr& conn, QString& errorText);
// The application texts (LoadApplicationTexts into the process-wide list).
bool LoadApplicationTextList(const daxLayer::ConnectionPtr& conn, QString& errorText,
                             CIProgressDisplay* progress = nullptr);
// Removes the owner's rows from the report tables (sp_DEL_ReportTables).
bool ClearReportTables(const daxLayer::ConnectionPtr& conn, QString& errorText, int ownerKey);
// The same at the program's end, judged as the start-up's clearing is: the one line that says
// why it could not be done ("The program ends without clearing ..."), empty when it was.
QString ClearReportTablesAtEnd(const daxLayer::ConnectionPtr& conn, int ownerKey);

namespace kvb {
bool LoadYieldInfoList(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress = nullptr);
bool LoadActivityLevelInfoList(const daxLayer::ConnectionPtr& conn, QString& errorText,
                               CIProgressDisplay* progress = nullptr);
// Keeps the categories 60001 to 60014, sorted by key.
bool LoadNutrientCategoryInfoList(const daxLayer::ConnectionPtr& conn, QString& errorText,
                                  CIProgressDisplay* progress = nullptr);
// The HACCP trees of the types, one after the other.
bool LoadPrimaryRecipeHACCPs(const daxLayer::ConnectionPtr& conn, const CLongVector& haccpTypes, QString& errorText,
                             CIProgressDisplay* progress = nullptr);
// The base-food group trees of the types, without the groups of the excluded keys (and
// everything below them). A second call with the same two lists while the tree holds groups
// touches nothing and returns true.
bool LoadPrimaryBasefoodGroup(const daxLayer::ConnectionPtr& conn, const CLongVector& groupTypes,
                              const CLongVector& excludedKeys, QString& errorText,
                              CIProgressDisplay* progress = nullptr);
// The allergen group trees of the types (the application loads type 5).
bool LoadPrimaryAllergenGroup(const daxLayer::ConnectionPtr& conn, const CLongVector& groupTypes, QString& errorText,
                              CIProgressDisplay* progress = nullptr);
}  // namespace kvb

using kvb::LoadActivityLevelInfoList;
using kvb::LoadNutrientCategoryInfoList;
using kvb::LoadPrimaryAllergenGroup;
using kvb::LoadYieldInfoList;

// What the application gives the start-up loading.
struct ReferenceStartup {
  // Shows a step's text on the start-up display ("Loading product list..."); may be empty.
  std::function<void(const QString& text)> showStep;
  // The start-up display's progress interface, or null.
  CIProgressDisplay* progress = nullptr;
  // The current user's owner key, whose report-table rows are cleared.
  int ownerKey = -1;
  // False for a run that only reads (the lists printed by a tool): the report tables stay.
  bool clearReportTables = true;
  // Loads the label display rules after the application texts; empty when not available.
  std::function<bool(const daxLayer::ConnectionPtr& conn, QString& errorText)> loadDisplayRules;
  // The judge of the start-up's reads, shared with its other steps; null: the loading judges
  // its steps by itself, the same way.
  daxLayer::CStartupReads* reads = nullptr;
  // Receives the one line of the read that stopped the loading ("the measure list (UMeasureInfo)
  // could not be read. <why>", CStartupReads::FailureText): every later read would meet the
  // same, or a run on the lists read so far would write wrong files. May be empty.
  std::function<void(const QString& line)> stop;
  // Receives the one line of a clearing that failed, after which the loading goes on (the
  // report rows; CStartupReads::Chore). May be empty.
  std::function<void(const QString& line)> said;
};

// The lists loaded before the user's preferences, in this order: products, suppliers,
// yields, genders, activity levels, nutrient categories, the clearing of the user's report
// rows, and the allergen groups (type 5). The first list that cannot be read, for any reason,
// stops the loading (ReferenceStartup::stop): false then, else true.
bool LoadFirstReferenceLists(const daxLayer::ConnectionPtr& conn, const ReferenceStartup& startup);
// The lists loaded after the user's preferences: application texts, display rules,
// measures, nutrients, the claim nutrients and claims (so that claim texts are real), and
// the field information. Stops as LoadFirstReferenceLists does.
bool LoadSecondReferenceLists(const daxLayer::ConnectionPtr& conn, const ReferenceStartup& startup);

// Reloads the process-wide allergen group tree (group type 5) through a new connection of the
// application's: 1 when it was read, 0 when no connection can be had or the read failed (the tree
// is left as it was read before).
int ReloadAllergenGroups();
// Reads afresh, through the connection, the lists that another program or Modify Database may
// change while this program runs and that a run reads by key or by name: the products, the
// suppliers and the allergen groups (which the allergen statements name). Every run that carries
// or shows them (an import, an export, a report) starts with it, so that it reads what the
// database holds now. False, with the reason, when one could not be read (the allergen tree is
// then left as it was read before).
bool ReloadListsOthersChange(const daxLayer::ConnectionPtr& conn, QString& errorText);
