// Storage of a label option under its label's key: the option values in LabelOptionSelected (one
// row per value; the older wide LabelOption row is still read and goes on every save), selected
// nutrients in the label's order, comments, per-language texts and the supplement lines. Saves
// delete every row of the key and insert the rows again, each with bound statements of their own.
#include <QStringList>
#include <vector>

#include "database/DaxLayer.h"
#include "labeloptions/LabelDisplayRules.h"
#include "labeloptions/LabelOption.h"

namespace {

using daxLayer::PersistBoundary;
using daxLayer::RunPersist;

// The load and the save both hand this name to m_Languages, so they work on the same table.
const QString kLanguageTable = QStringLiteral("LabelOptionLanguage");

// Boundaries of the steps: the failure text, then the step's name.
PersistBoundary Boundary(const char* tag, const char* catchAll = "Unknown error") {
  return PersistBoundary{.tag = tag, .catchAll = catchAll, .adoErrors = false};
}

// Appends to errorText, keeping what earlier steps wrote, and returns 1 so that a caller can
// refuse and leave in one statement. Key -5 in LoadFromDB adds "Invalid label key -5.
// CLabelOption::LoadFromDB "; the space before the name belongs to the tag.
int RefuseKey(int key, QString& errorText, const char* tag) {
  errorText += QStringLiteral("Invalid label key %1.").arg(key) + QLatin1String(tag);
  return 1;
}

// Ties a column of the wide row to the option key its value is stored under. Each entry stands by
// itself, so their order is free, but a changed number files the column's value under another
// option. Saves write no wide row, so the tables serve loading only.
struct ColumnOption {
  const char* column;
  int key;
};

// Boolean columns of the wide row and the options they fill (ShowStandardFootnote and
// AvailableOption1 are read in their places between them).
const ColumnOption kBooleansBeforeStandardFootnote[] = {{"ProgramCalculatesLabelSize", 506},
                                                        {"HideInsignificantFootnote", 3004},
                                                        {"CalcPercentDVFromRaw", 500},
                                                        {"HideGramWeight", 501},
                                                        {"Bilingual", 505},
                                                        {"NoBoldingLinear", 3007}};
const ColumnOption kBooleansAfterAvailableOption1[] = {{"HideServingsPerContainer", 503},
                                                       {"VitMinPercentInColumn", 504},
                                                       {"Hide449Footnote", 3006},
                                                       {"HideVitsACCalciumIron", 3002},
                                                       {"UseAbbreviations", 502}};

const ColumnOption kUSRounding[] = {
    {"RR_US_Calories", 2000},      {"RR_US_CaloriesFromFat", 2001},     {"RR_US_Cholesterol", 2002},
    {"RR_US_Carbohydrates", 2003}, {"RR_US_OtherCarbohydrates", 2004},  {"RR_US_Sugars", 2005},
    {"RR_US_Protein", 2006},       {"RR_US_VitaminsAndMinerals", 2007}, {"RR_US_FiberDietary", 2008},
    {"RR_US_FiberSoluble", 2009},  {"RR_US_FiberInsoluble", 2010}};

// The keys are not in ascending order here: 5007 follows 5000, and 5006 comes before 5005. Check
// the pair, not the position, when adding an entry.
const ColumnOption kCanadaRounding[] = {{"RR_Canada_Calories", 5000},
                                        {"RR_Canada_CaloriesFromFat", 5007},
                                        {"RR_Canada_CaloriesFromSatFatPlusTransFat", 5008},
                                        {"RR_Canada_TotalFat", 5001},
                                        {"RR_Canada_SatFat", 5002},
                                        {"RR_Canada_TransFat", 5003},
                                        {"RR_Canada_Cholesterol", 5004},
                                        {"RR_Canada_Potassium", 5006},
                                        {"RR_Canada_Sodium", 5005},
                                        {"RR_Canada_VitaminsAndMinerals", 5009}};

// AvailableOption2 is a column with a general name that carries option 1006.
const ColumnOption kUSDisplay[] = {{"DO_US_Calories", 1000},     {"DO_US_CaloriesFromFat", 1007},
                                   {"DO_US_Fat", 1002},          {"DO_US_FatSat", 1003},
                                   {"DO_US_FatPoly", 1004},      {"DO_US_FatMono", 1005},
                                   {"DO_US_Carbohydrate", 1001}, {"AvailableOption2", 1006}};

// The Canadian display columns are split over two tables because DO_Canada_SatFatPlusTransFat is
// read between them. That column is in neither table, since one value of it sets two options and
// an entry here can name only one.
const ColumnOption kCanadaDisplayFirst[] = {{"DO_Canada_ServingSize", 4000}, {"DO_Canada_PercentDVFootnote", 4020},
                                            {"DO_Canada_Calories", 4002},    {"DO_Canada_TotalFat", 4005},
                                            {"DO_Canada_SatFat", 4023},      {"DO_Canada_TransFat", 4021}};

const ColumnOption kCanadaDisplayLast[] = {{"DO_Canada_Carbohydrate", 4011},
                                           {"DO_Canada_Fibre", 4012},
                                           {"DO_Canada_Vitamins", 4016},
                                           {"DO_Canada_ServingsPerContainer", 4001},
                                           {"DO_Canada_Kilojoules", 4003},
                                           {"DO_Canada_CalsFromFat", 4004},
                                           {"DO_Canada_CalsFromSatFatPlusTransFattyAcids", 4022},
                                           {"DO_Canada_PolyUnsatFatAcids", 4007},
                                           {"DO_Canada_Omega6PolySatFatAcids", 4008},
                                           {"DO_Canada_Omega3PolySatFatAcids", 4009},
                                           {"DO_Canada_MonoUnsatFatAcids", 4010},
                                           {"DO_Canada_SolubleFiber", 4013},
                                           {"DO_Canada_InSolubleFiber", 4014},
                                           {"DO_Canada_SugarAlcohols", 4015},
                                           {"DO_Canada_Thiamin", 4017},
                                           {"DO_Canada_Riboflavin", 4018},
                                           {"DO_Canada_PantothenicAcid", 4019}};

// The rule keys whose LabelOptionSelected rows a load reads: the display rule sets in their
// order, then any of the three a missing rule set left out, so that stored values are never
// dropped (and then deleted by the next save) because the rules were not there.
std::vector<int> RuleKeysToLoad() {
  std::vector<int> keys;
  const CAllDisplayRules& rules = GetAllDisplayRules();
  for (int i = 0; i < rules.GetCount(); ++i) keys.push_back(rules.GetAt(i)->GetRuleKey());
  // If the rule sets supply only RuleKeyUS, the result is RuleKeyUS, RuleKeyCanada, RuleKeyCommon;
  // if all three are there, nothing is added. The search keeps a key from being listed twice,
  // which would read its rows into a second set.
  for (int key : {RuleKeyUS, RuleKeyCanada, RuleKeyCommon})
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  return keys;
}

}  // namespace

// ---- Load ------------------------------------------------------------------------------------

int CLabelOption::LoadFromDB(const daxLayer::ConnectionPtr& conn, int key, QString& errorText) {
  static const PersistBoundary kBoundary = Boundary(" CLabelOption::LoadFromDB ");
  // Only negative keys are refused; 0 passes as a label key.
  if (key < 0) return RefuseKey(key, errorText, kBoundary.tag);
  // The count decides which storage form is read: 0 means rows in LabelOptionSelected, 1 means the
  // older wide row, and anything else is an error. The starting value -1 matches neither form, so
  // it could not be mistaken for a real count.
  int wideRows = -1;
  if (RunPersist(conn, errorText, kBoundary, [&] {
        // COUNT(*) yields one row even when nothing matches, so the first value can be read
        // without testing for the end of the results.
        auto rs = daxLayer::ExecuteSQLwithResults(
            conn, QStringLiteral("SELECT COUNT(*) FROM LabelOption WHERE PrimaryKey=?"), {key});
        wideRows = rs->Value(0).toInt();
      }))
    return 1;
  // Labels written by SaveToDB come this way, because the save removes their wide row. A key with
  // no stored rows does too; finding nothing is not treated as an error.
  if (wideRows == 0) {
    if (LoadFromDB_Thin(conn, key, errorText)) return 1;
  } else if (wideRows == 1) {
    if (LoadFromDB_Fat(conn, key, errorText)) return 1;
  } else {
    errorText +=
        QStringLiteral("Unexpected row count in LabelOption: %1.").arg(wideRows) + QLatin1String(kBoundary.tag);
    return 1;
  }
  // The parts load in turn and the first failure stops the chain, leaving later parts unread. The
  // object may then be partly filled, so a caller should not use it after a return of 1.
  if (LoadNutrientOption(conn, key, errorText) || LoadLanguages(conn, key, errorText) ||
      LoadNutrientComment(conn, key, errorText) || LoadSupplementArray(conn, key, errorText))
    return 1;
  // Reached only when all parts have loaded. The call is virtual, so the lines come from the class
  // of the label at hand.
  SetDefaultNutrientLines();
  return 0;
}

// Replaces the present options with the stored ones, one set per rule key. The old options are
// cleared before the first read, so a failure further on does not bring them back.
int CLabelOption::LoadFromDB_Thin(const daxLayer::ConnectionPtr& conn, int key, QString& errorText) {
  static const PersistBoundary kBoundary = Boundary(" CLabelOption::LoadFromDB_Thin ");
  if (key < 0) return RefuseKey(key, errorText, kBoundary.tag);
  m_SelectedOptions->Clear();
  return RunPersist(conn, errorText, kBoundary, [&] {
    for (int ruleKey : RuleKeysToLoad()) {
      auto rs =
          daxLayer::SelectFromTable(conn, key, ruleKey, QStringLiteral("LabelOptionSelected"),
                                    QStringLiteral("PrimaryKey"), QStringLiteral("RuleKey"), daxLayer::adLockReadOnly);
      // A rule key without rows adds no set at all, rather than an empty one.
      if (rs->RecordCount() == 0) continue;
      auto set = CreateSelectedOption(ruleKey, nullptr);
      // No set could be made for this rule key, so its rows are left out and the other keys still
      // load.
      if (!set) continue;
      for (; !rs->IsEOF(); rs->MoveNext()) {
        const int optionKey = daxLayer::FieldOr(rs, "OptionKey", -1);
        // SaveToDBThin writes 513 and 514 itself, from GetCountry and GetLabelType. If they were
        // taken into a set here, the next save would write each of them twice.
        if (optionKey == 513 || optionKey == 514) continue;
        // A row that makes no value, or repeats a key, is passed over.
        set->Add(CreateOptionValue(optionKey, daxLayer::FieldOr(rs, "OptionDataType", -1),
                                   daxLayer::FieldOr(rs, "NutrientKey", -1),
                                   daxLayer::FieldOr(rs, "OptionData", QString())));
      }
      // The collection takes over the set, and the local pointer is empty afterwards, so the set
      // has to be filled before this line.
      m_SelectedOptions->Add(std::move(set));
    }
  });
}

// Translates the single wide row into the same options the newer form stores one by one. After the
// next save the label exists only in the newer form, so a column left out here is lost at that
// point.
int CLabelOption::LoadFromDB_Fat(const daxLayer::ConnectionPtr& conn, int key, QString& errorText) {
  static const PersistBoundary kBoundary = Boundary(" CLabelOption::LoadFromDB_Fat ");
  if (key < 0) return RefuseKey(key, errorText, kBoundary.tag);
  return RunPersist(conn, errorText, kBoundary, [&] {
    auto rs = daxLayer::SelectFromTable(conn, key, QStringLiteral("LabelOption"), QStringLiteral("PrimaryKey"),
                                        daxLayer::adLockReadOnly);
    // LoadFromDB has already counted one row; this test covers a direct call or a row that has
    // gone since, and leaves the options as they are.
    if (rs->RecordCount() != 1) return;
    const int elementType = daxLayer::FieldOr(rs, "LabelElementType", -1);
    const int styleFormat = daxLayer::FieldOr(rs, "StyleFormat", -1);
    const short orientation = daxLayer::FieldOr(rs, "FootnoteOrientation", short(-1));
    // For the element type and the style a fallback of -1 becomes 0. The orientation below is
    // passed on as read, -1 included.
    SetLabelElementType(elementType == -1 ? 0 : elementType);
    SetStyleFormat(styleFormat == -1 ? 0 : styleFormat);
    SetFootnoteOrientation(orientation);

    const int primary = daxLayer::FieldOr(rs, "PrimaryLanguageEnum", short(-1));
    const int secondary = daxLayer::FieldOr(rs, "SecondaryLanguageEnum", short(-1));
    int available3 = daxLayer::FieldOr(rs, "AvailableOption3", short(-1));
    int available4 = daxLayer::FieldOr(rs, "AvailableOption4", short(-1));
    // The row holds two language pairs, and the presence of language 2 or 3 in the first decides
    // which goes where. With 2, primary and secondary are stored with true and the available pair
    // with false; with 3, the other way round. For example, primary 1 and secondary 3 go in with
    // false. If neither language occurs, no language option is set.
    if (primary == 2 || secondary == 2) {
      SetLanguageOption(primary, 1, true);
      SetLanguageOption(secondary, 2, true);
      // A 0 in either column replaces the whole pair, not just the one value: 0 and 3 become 1 and
      // 3. In the branch for language 3 the substitute is 1 and 2, so each branch fills in the
      // pair the other one is about.
      if (available3 == 0 || available4 == 0) {
        available3 = 1;
        available4 = 3;
      }
      SetLanguageOption(available3, 1, false);
      SetLanguageOption(available4, 2, false);
    } else if (primary == 3 || secondary == 3) {
      SetLanguageOption(primary, 1, false);
      SetLanguageOption(secondary, 2, false);
      if (available3 == 0 || available4 == 0) {
        available3 = 1;
        available4 = 2;
      }
      SetLanguageOption(available3, 1, true);
      SetLanguageOption(available4, 2, true);
    }

    // The percent columns hold whole numbers and the options hold fractions, so a stored 45
    // becomes 0.45. SpacingWidth is not a percentage and is taken unscaled.
    SetFirstColPercent(daxLayer::FieldOr(rs, "FirstColPercent", short(-1)) / 100.0);
    SetNutrFactsAreaPercent(daxLayer::FieldOr(rs, "NutrFactsAreaPercent", short(-1)) / 100.0);
    SetSpacingWidth(daxLayer::FieldOr(rs, "SpacingWidth", -1.0));
    SetWrapTextPercent(daxLayer::FieldOr(rs, "WrapTextPercent", short(-1)) / 100.0);
    for (const ColumnOption& c : kBooleansBeforeStandardFootnote)
      SetBooleanOption(c.key, daxLayer::FieldOr(rs, c.column, false));
    SetShowStandardFootnote(daxLayer::FieldOr(rs, "ShowStandardFootnote", false));
    SetShowProteinPercentDV(daxLayer::FieldOr(rs, "ShowProteinPercentDV", false));
    // Here the fallback of -1 counts as on, so only a stored 0 turns the option off. The plain
    // boolean columns around it fall back to false instead.
    SetShowPercentCholesterol(daxLayer::FieldOr(rs, "AvailableOption1", short(-1)) != 0);
    for (const ColumnOption& c : kBooleansAfterAvailableOption1)
      SetBooleanOption(c.key, daxLayer::FieldOr(rs, c.column, false));
    for (const ColumnOption& c : kUSRounding) SetRoundingOption(c.key, daxLayer::FieldOr(rs, c.column, short(-1)));
    for (const ColumnOption& c : kCanadaRounding) SetRoundingOption(c.key, daxLayer::FieldOr(rs, c.column, short(-1)));
    for (const ColumnOption& c : kUSDisplay) SetEnumOption(c.key, daxLayer::FieldOr(rs, c.column, short(-1)));
    SetProteinPDCAA(daxLayer::FieldOr(rs, "DO_US_ProteinQualityScore", -1.0));
    SetProteinPER(daxLayer::FieldOr(rs, "VO_US_ProteinScorePER", -1.0));
    for (const ColumnOption& c : kCanadaDisplayFirst) SetEnumOption(c.key, daxLayer::FieldOr(rs, c.column, short(-1)));
    // The older single choice for saturated plus trans fat sets both of the newer ones.
    int saturated = 2, trans = 2;
    // Codes 0 and 1 apply to both fats. Code 3 changes saturated fat only, giving saturated 3 and
    // trans 2. Any other value, the fallback -1 included, leaves both at 2.
    switch (daxLayer::FieldOr(rs, "DO_Canada_SatFatPlusTransFat", short(-1))) {
      case 0:
        saturated = trans = 0;
        break;
      case 1:
        saturated = trans = 1;
        break;
      case 3:
        saturated = 3;
        break;
      default:
        break;
    }
    SetEnumOption(4023, saturated);
    SetEnumOption(4021, trans);
    for (const ColumnOption& c : kCanadaDisplayLast) SetEnumOption(c.key, daxLayer::FieldOr(rs, c.column, short(-1)));
  });
}

// Takes no key test of its own, because LoadFromDB has refused negative keys before it gets here.
int CLabelOption::LoadNutrientOption(const daxLayer::ConnectionPtr& conn, int key, QString& errorText) {
  static const PersistBoundary kBoundary = Boundary(" CLabelOption::LoadNutrientOption ");
  return RunPersist(conn, errorText, kBoundary, [&] {
    // In the order the label lists them; rows stored before the order was kept hold 0 and come
    // in key order.
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn,
        QStringLiteral("SELECT NutrientKey FROM LabelOptionNutrient WHERE PrimaryKey=? ORDER BY NutrientOrder, "
                       "NutrientKey"),
        {key});
    // Selecting in result order is what rebuilds the label's order. Rows with key 12 at order 0
    // and key 5 at order 1 give 12, 5; if both hold order 0 they give 5, 12. The next save numbers
    // the nutrients as they then stand, so a different sort here would become permanent.
    for (; !rs->IsEOF(); rs->MoveNext()) SetNutrientSelected(daxLayer::FieldOr(rs, "NutrientKey", -1), true);
  });
}

int CLabelOption::LoadLanguages(const daxLayer::ConnectionPtr& conn, int key, QString& errorText) {
  return m_Languages.LoadFromDB(conn, key, kLanguageTable, errorText);
}

// Each row sets one nutrient's comment, and no sort is asked for, so nothing may depend on the
// order in which the rows arrive.
int CLabelOption::LoadNutrientComment(const daxLayer::ConnectionPtr& conn, int key, QString& errorText) {
  static const PersistBoundary kBoundary = Boundary(" CLabelOption::LoadNutrientComment ");
  return RunPersist(conn, errorText, kBoundary, [&] {
    auto rs = daxLayer::SelectFromTable(conn, key, QStringLiteral("LabelOptionNutrientComment"),
                                        QStringLiteral("PrimaryKey"), daxLayer::adLockReadOnly);
    for (; !rs->IsEOF(); rs->MoveNext()) {
      SetNutrientComment(daxLayer::FieldOr(rs, "NutrientKey", -1), daxLayer::FieldOr(rs, "Comment", QString()));
    }
  });
}

// The supplement lines read their own rows; they are given this option object as well as the key.
int CLabelOption::LoadSupplementArray(const daxLayer::ConnectionPtr& conn, int key, QString& errorText) {
  return m_SupplementArray.LoadFromDB(conn, key, *this, errorText);
}

// ---- Save ------------------------------------------------------------------------------------

int CLabelOption::SaveToDB(const daxLayer::ConnectionPtr& conn, int key, QString& errorText) {
  static const PersistBoundary kBoundary = Boundary(" CLabelOption::SaveToDB");
  // Tested before the first delete, so a refused key leaves the database untouched.
  if (key < 0) return RefuseKey(key, errorText, kBoundary.tag);
  if (RunPersist(conn, errorText, kBoundary, [&] {
        // The wide row has to go, not just be ignored: LoadFromDB looks for it first, and one left
        // behind would make the next load read the old values instead of those saved below.
        daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM LabelOption WHERE PrimaryKey=?"), {key});
      }))
    return 1;
  // Each step clears and rewrites its own table, and the first failure skips the rest. The steps
  // that ran before it have by then already replaced their rows.
  if (SaveToDBThin(conn, key, errorText) || SaveVoluntaryNutrient(conn, key, errorText) ||
      SaveLanguages(conn, key, errorText) || SaveNutrientComment(conn, key, errorText) ||
      SaveSupplementArray(conn, key, errorText))
    return 1;
  return 0;
}

// Writes the options as one row per value. The delete covers all rule keys of the label at once,
// so values dropped from the object since the load disappear from the table too.
int CLabelOption::SaveToDBThin(const daxLayer::ConnectionPtr& conn, int key, QString& errorText) {
  static const PersistBoundary kBoundary = Boundary(" CLabelOption::SaveToDBThin");
  return RunPersist(conn, errorText, kBoundary, [&] {
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM LabelOptionSelected WHERE PrimaryKey=?"), {key});
    daxLayer::CBulkInsert rows(
        conn, QStringLiteral("LabelOptionSelected"),
        {QStringLiteral("PrimaryKey"), QStringLiteral("RuleKey"), QStringLiteral("OptionKey"),
         QStringLiteral("OptionDataType"), QStringLiteral("NutrientKey"), QStringLiteral("OptionData")});
    // Country and label type come from the object's class, not from an option set, and are written
    // under RuleKeyCommon with no nutrient (-1). The load passes over both keys, so they do not
    // become option values.
    rows.AddRow({key, int(RuleKeyCommon), 513, int(OptionDataInteger), -1, QString::number(GetCountry())});
    rows.AddRow({key, int(RuleKeyCommon), 514, int(OptionDataInteger), -1, QString::number(GetLabelType())});
    for (int s = 0; s < m_SelectedOptions->GetCount(); ++s) {
      const CSelectedOption* set = m_SelectedOptions->GetAt(s);
      for (int v = 0; v < set->GetCount(); ++v) {
        const CLOInterface* value = set->GetAt(v);
        // Both keys start at -1, the same number the load falls back to for a missing column.
        int optionKey = -1, nutrientKey = -1;
        QString text;
        value->GetRowValues(optionKey, nutrientKey, text);
        // The data type goes with the text because CreateOptionValue needs both to build the value
        // again on loading. A change to the text GetRowValues produces must therefore stay
        // readable there.
        rows.AddRow({key, set->GetRuleKey(), optionKey, value->GetDataType(), nutrientKey, text});
      }
    }
    // Called inside the boundary, so that ending the batch still belongs to this step and its
    // error handling.
    rows.Finish();
  });
}

int CLabelOption::SaveVoluntaryNutrient(const daxLayer::ConnectionPtr& conn, int key, QString& errorText) {
  static const PersistBoundary kBoundary = Boundary(" CLabelOption::SaveVoluntaryNutrient ");
  return RunPersist(conn, errorText, kBoundary, [&] {
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM LabelOptionNutrient WHERE PrimaryKey=?"), {key});
    QVector<QVariantList> rows;
    // The list position is stored as the order, counting from 0, which is what LoadNutrientOption
    // sorts by.
    for (int i = 0; i < m_SelectedNutrients.GetCount(); ++i) rows.push_back({key, m_SelectedNutrients.GetAt(i), i});
    // With nothing selected the insert is skipped, but the delete above has run, so an emptied
    // selection is stored as no rows.
    if (!rows.isEmpty())
      daxLayer::BulkInsert(
          conn, QStringLiteral("LabelOptionNutrient"),
          {QStringLiteral("PrimaryKey"), QStringLiteral("NutrientKey"), QStringLiteral("NutrientOrder")}, rows);
  });
}

int CLabelOption::SaveLanguages(const daxLayer::ConnectionPtr& conn, int key, QString& errorText) {
  return m_Languages.SaveToDB(conn, key, kLanguageTable, errorText);
}

// Follows the same pattern as the nutrient selection: delete, collect, then insert in one call. A
// comment removed from the object is removed from the table by the delete.
int CLabelOption::SaveNutrientComment(const daxLayer::ConnectionPtr& conn, int key, QString& errorText) {
  static const PersistBoundary kBoundary = Boundary(" CLabelOption::SaveNutrientComment ", "Unknown error ");
  return RunPersist(conn, errorText, kBoundary, [&] {
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM LabelOptionNutrientComment WHERE PrimaryKey=?"),
                                  {key});
    QVector<QVariantList> rows;
    // The comments carry no position, unlike the selected nutrients, since each is found again by
    // its nutrient key.
    for (const auto& [nutrientKey, comment] : m_NutrientComments) rows.push_back({key, nutrientKey, comment});
    if (!rows.isEmpty())
      daxLayer::BulkInsert(conn, QStringLiteral("LabelOptionNutrientComment"),
                           {QStringLiteral("PrimaryKey"), QStringLiteral("NutrientKey"), QStringLiteral("Comment")},
                           rows);
  });
}

// The last step of SaveToDB. Unlike the load it passes only the key, and its result is returned
// unchanged, so 0 here means the whole save went through.
int CLabelOption::SaveSupplementArray(const daxLayer::ConnectionPtr& conn, int key, QString& errorText) {
  return m_SupplementArray.SaveToDB(conn, key, errorText);
}
