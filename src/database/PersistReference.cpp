#include "database/PersistReference.h"

#include "database/PersistDetail.h"
#include "util/KeyText.h"

namespace CPersist {
using daxLayer::ConnectionPtr;
using daxLayer::GetField;

int SaveReportImage(const ConnectionPtr& conn, const ReportRowKeys& keys, int imageKind, const QByteArray& imageData,
                    QString& errorText) {
  return daxLayer::RunPersist(conn, errorText, {.replacing = true, .failure = 0}, [&] {
    // Both backends take the same upsert on the table's primary key.
    daxLayer::ExecuteSQLnoResults(
        conn,
        QStringLiteral("INSERT INTO ReportImage (ReportKey, OwnerId, DataType, DocumentType, ImageEnum, ImageData) "
                       "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (ReportKey, OwnerId, DataType, DocumentType, ImageEnum) "
                       "DO UPDATE SET ImageData = excluded.ImageData"),
        {keys.reportKey, keys.ownerId, keys.dataType, keys.documentType, imageKind, imageData});
    return 1;
  });
}

int LoadApplicationTexts(const ConnectionPtr& conn, QVector<ApplicationTextRecord>& texts, QString& errorText) {
  texts.clear();
  return daxLayer::RunPersist(conn, errorText, {.replacing = true}, [&] {
    auto rs = daxLayer::SelectFromTable(conn, QStringLiteral("UApplicationText"), daxLayer::adLockOptimistic);
    for (; !rs->IsEOF(); rs->MoveNext()) {
      ApplicationTextRecord entry;
      GetField(rs, QStringLiteral("TextCategory"), entry.TextCategory, -1);
      GetField(rs, QStringLiteral("Text"), entry.Text, QString());
      auto same = std::find_if(texts.begin(), texts.end(),
                               [&](const ApplicationTextRecord& t) { return t.TextCategory == entry.TextCategory; });
      if (same != texts.end())
        same->Text = entry.Text;
      else
        texts << entry;
    }
  });
}

namespace {

// spRET_BaseFoodNutrientInfo (@intRN, @strNutIDs optional): the stored values
// (NutrientKey, NutrientValue) of BaseFoodNutrientData rows whose NutrientRefNum is @intRN,
// limited to the nutrient keys listed in @strNutIDs (decimal keys joined by ",") when given;
// in nutrient-key order. A key list that is not such a list is refused.
const QString kNutrientValues =
    QStringLiteral("SELECT NutrientKey, NutrientValue FROM BaseFoodNutrientData WHERE NutrientRefNum=?");
const QString kInNutrientKeyOrder = QStringLiteral(" ORDER BY NutrientKey");

// The statement of all the stored values, kept whole: the loads of an export run it for every
// item, and building its text each time cost an allocation and a copy.
const QString kAllNutrientValues = kNutrientValues + kInNutrientKeyOrder;

daxLayer::RecordsetPtr BaseFoodNutrientInfo(daxLayer::CCommand& cmd) {
  QString sql = kNutrientValues;
  QVariantList values{cmd.ParameterValue(QStringLiteral("@intRN")).toInt()};
  const QString ids = cmd.ParameterValue(QStringLiteral("@strNutIDs")).toString();
  if (cmd.HasParameter(QStringLiteral("@strNutIDs")) && !ids.isEmpty()) {
    QStringList marks;
    for (const QString& part : ids.split(QLatin1Char(','))) {
      int key = 0;
      if (!ReadWholeNumberText(part, key))
        throw daxLayer::CAPIException(
            daxLayer::MessageText(QStringLiteral("Execute")),
            QStringLiteral("spRET_BaseFoodNutrientInfo: \"%1\" is not a list of nutrient keys.").arg(ids));
      values << key;
      marks << QStringLiteral("?");
    }
    sql += QStringLiteral(" AND NutrientKey IN (%1)").arg(marks.join(QLatin1Char(',')));
  } else {
    return daxLayer::QueryRecordset(cmd.ActiveConnection(), kAllNutrientValues, values);
  }
  sql += kInNutrientKeyOrder;
  return daxLayer::QueryRecordset(cmd.ActiveConnection(), sql, values);
}

}  // namespace

void ReadAheadNutrients(daxLayer::CReadAhead& reader, const QList<int>& nutrientRefNums) {
  static const daxLayer::ReadAheadStatement statement{
      kAllNutrientValues,
      QStringLiteral("SELECT NutrientRefNum, NutrientKey, NutrientValue FROM BaseFoodNutrientData WHERE "
                     "NutrientRefNum IN (%1) ORDER BY NutrientRefNum, NutrientKey"),
      {}};
  reader.Read(statement, nutrientRefNums);
}

namespace detail {
void RegisterReferenceProcedures() {
  daxLayer::RegisterProcedure(QStringLiteral("spRET_BaseFoodNutrientInfo"), &BaseFoodNutrientInfo);
}
}  // namespace detail

}  // namespace CPersist
