#pragma once
// Report images, application texts and the stored nutrient values of a base food.
#include <QByteArray>
#include <QString>
#include <QVector>

#include "database/DaxLayer.h"
#include "database/PersistReportTables.h"
#include "database/ReadAhead.h"

namespace CPersist {

// Stores an image for the additional reports: one row per report (its four keys) and kind (1
// the report header bitmap, 2 the nutrition facts panel picture); saving again replaces the
// image. Note the results: 1 success, 0 failure (the error text is then replaced by the failure
// text and the provider errors).
int SaveReportImage(const daxLayer::ConnectionPtr& conn, const ReportRowKeys& keys, int imageKind,
                    const QByteArray& imageData, QString& errorText);

struct ApplicationTextRecord {
  int TextCategory = -1;
  QString Text;
};

// Every application text, one entry per category in the order of first appearance; a later
// row of a category replaces the text of the earlier one. The list is emptied first. A failure
// replaces the error text (failure text, provider errors) and gives 1.
int LoadApplicationTexts(const daxLayer::ConnectionPtr& conn, QVector<ApplicationTextRecord>& texts,
                         QString& errorText);

// The amount of a stored nutrient value of the maker's items. Their values are stored as
// plain amounts, so there is nothing to unscramble.
inline double DecodeNutrientValue(double stored) { return stored; }

// The stored values of one base food (by its nutrient reference number): every value when the
// list names no nutrient, else only the nutrients it names. The list is emptied first; values
// of nutrients 500 to 505 are never stored in it. `protectedValues` marks the maker's items,
// whose values below key 2,000,000 pass through DecodeNutrientValue.
//   List: GetKeysText() (keys joined by ","), Clear(), SetValue(key, amount)
// A failure appends its text and " CPersist::LoadNutrients" and gives 1; the list keeps what
// was stored before it.
template <class List>
int LoadNutrients(const daxLayer::ConnectionPtr& conn, QString& errorText, List& nutrients, int nutrientRefNum,
                  bool protectedValues) {
  return daxLayer::RunPersist(
      conn, errorText, {.tag = " CPersist::LoadNutrients", .catchAll = "Unknown error in BaseFood", .adoErrors = false},
      [&] {
        const QString keys = nutrients.GetKeysText();
        nutrients.Clear();
        auto cmd = daxLayer::GetSPCommand(conn, QStringLiteral("spRET_BaseFoodNutrientInfo"));
        cmd->AppendParameter(QStringLiteral("@intRN"), nutrientRefNum);
        if (!keys.isEmpty()) cmd->AppendParameter(QStringLiteral("@strNutIDs"), keys);
        auto rs = cmd->Execute();
        for (; !rs->IsEOF(); rs->MoveNext()) {
          int key = -1;
          double value = -1.0;
          daxLayer::GetField(rs, QStringLiteral("NutrientKey"), key, -1);
          daxLayer::GetField(rs, QStringLiteral("NutrientValue"), value, -1.0);
          if (protectedValues && key < 2000000) value = DecodeNutrientValue(value);
          if (key >= 500 && key <= 505) continue;
          nutrients.SetValue(key, value);
        }
      });
}

// Reads ahead the stored values of the base foods of the reference numbers, as LoadNutrients
// reads them with no nutrient named (see ReadAhead.h).
void ReadAheadNutrients(daxLayer::CReadAhead& reader, const QList<int>& nutrientRefNums);

}  // namespace CPersist
