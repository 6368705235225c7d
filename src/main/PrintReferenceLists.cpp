#include "PrintReferenceLists.h"

#include "database/DaxConnection.h"
#include "database/StartupReads.h"
#include "reference/NutrientInfo.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "util/LongVector.h"
#include "util/MeasureInfo.h"

namespace {

QString Num(double v) { return QString::number(v, 'g', 15); }

void PrintGroup(const CTreeItemInfo& node, int depth, const std::function<void(const QString&)>& out) {
  const auto* group = dynamic_cast<const CBaseFoodGroupInfo*>(&node);
  QString line =
      QStringLiteral("  %1%2  %3").arg(QString(depth * 2, QLatin1Char(' '))).arg(node.GetKey()).arg(node.GetName());
  if (node.IsHeading()) line += QStringLiteral("  [folder]");
  if (group) {
    line += QStringLiteral("  type %1").arg(group->GetGroupType());
    QStringList texts;
    for (int language = 2; language <= 3; ++language)
      if (!group->GetAllergenText(language).isEmpty()) texts << group->GetAllergenText(language);
    if (!texts.isEmpty()) line += QStringLiteral("  (") + texts.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
  out(line);
  for (const auto& child : node.GetChildren()) PrintGroup(*child, depth + 1, out);
}

void PrintHACCP(const CHACCPInfo& point, int depth, const std::function<void(const QString&)>& out) {
  out(QStringLiteral("  %1%2  %3%4  type %5")
          .arg(QString(depth * 2, QLatin1Char(' ')))
          .arg(point.GetKey())
          .arg(point.GetName(), point.IsHeading() ? QStringLiteral("  [folder]") : QString())
          .arg(point.GetHACCPType()));
  for (const CHACCPInfo& child : point.GetChildren()) PrintHACCP(child, depth + 1, out);
}

}  // namespace

int PrintReferenceLists(const daxLayer::ConnectionPtr& conn, const std::function<void(const QString&)>& out,
                        const std::function<void(const QString&)>& err) {
  // A list that cannot be read, for any reason, gives no lists worth printing: one line says
  // which could not be read and why, and nothing is printed.
  daxLayer::CStartupReads reads(conn);
  ReferenceStartup startup;
  startup.clearReportTables = false;  // printing the lists only reads
  startup.reads = &reads;
  const auto stop = [&] {
    err(QStringLiteral("The lists cannot be printed: ") + reads.FailureText());
    return 3;
  };
  if (!LoadFirstReferenceLists(conn, startup) || !LoadSecondReferenceLists(conn, startup)) return stop();
  // The lists that the program loads when a part asks for them.
  CLongVector haccpTypes, groupTypes, excluded;
  for (int t : {1, 2}) haccpTypes.Add(t);
  for (int t : {2, 1, 3, 4}) groupTypes.Add(t);
  excluded.Add(600000);
  const struct {
    const char* what;
    QStringList tables;
    std::function<bool(QString& error)> load;
  } onDemand[] = {
      {"the activities", {"UActivityInfo"}, [&](QString& error) { return LoadActivityInfoList(conn, error); }},
      {"the fat blends", {"FatFormulatorItems"}, [&](QString& error) { return LoadFatBlendList(conn, error); }},
      {"the HACCP points",
       {"URecipeHACCPInfo", "URecipeHACCPTree"},
       [&](QString& error) { return kvb::LoadPrimaryRecipeHACCPs(conn, haccpTypes, error); }},
      {"the groups",
       {"UBaseFoodGroupInfo", "UAllergenText", "UBaseFoodGroupTree"},
       [&](QString& error) { return kvb::LoadPrimaryBasefoodGroup(conn, groupTypes, excluded, error); }},
  };
  for (const auto& list : onDemand)
    if (!reads.Read(QString::fromLatin1(list.what), list.tables, list.load)) return stop();

  auto heading = [&](const char* name, int count) {
    out(QString());
    out(QStringLiteral("%1 (%2)").arg(QLatin1String(name)).arg(count));
  };

  heading("Products", GetProductCount());
  for (int i = 0; i < GetProductCount(); ++i)
    out(QStringLiteral("  %1  %2").arg(GetProductInfoAt(i).GetProductKey()).arg(GetProductInfoAt(i).GetProductName()));
  heading("Suppliers", GetSupplierCount());
  for (int i = 0; i < GetSupplierCount(); ++i)
    out(QStringLiteral("  %1  %2")
            .arg(GetSupplierInfoAt(i).GetSupplierKey())
            .arg(GetSupplierInfoAt(i).GetSupplierName()));
  heading("Yields", GetYieldCount());
  for (int i = 0; i < GetYieldCount(); ++i)
    out(QStringLiteral("  %1  %2").arg(GetYieldInfoAt(i).GetKey()).arg(GetYieldInfoAt(i).GetName()));
  heading("Genders", GetGenderCount());
  for (int i = 0; i < GetGenderCount(); ++i)
    out(QStringLiteral("  %1  %2").arg(GetGenderInfoAt(i).GetKey()).arg(GetGenderInfoAt(i).GetName()));
  heading("Activity levels", GetActivityLevelCount());
  for (int i = 0; i < GetActivityLevelCount(); ++i)
    out(QStringLiteral("  %1  %2").arg(GetActivityLevelInfoAt(i).GetKey()).arg(GetActivityLevelInfoAt(i).GetName()));
  heading("Nutrient categories", GetNutrientCategoryCount());
  for (int i = 0; i < GetNutrientCategoryCount(); ++i)
    out(QStringLiteral("  %1  %2")
            .arg(GetNutrientCategoryInfoAt(i).GetKey())
            .arg(GetNutrientCategoryInfoAt(i).GetName()));

  heading("Measures", GetMeasureCount());
  for (int i = 0; i < GetMeasureCount(); ++i) {
    const CMeasureInfo m = GetMeasureInfoAt(i);
    out(QStringLiteral("  %1  %2 (%3)  type %4  factor %5")
            .arg(m.GetMeasureKey())
            .arg(m.GetName(), m.GetAbbreviation())
            .arg(m.GetMeasureType())
            .arg(Num(m.GetConversionFactor())));
  }
  heading("Nutrients", GetNutrientCount());
  for (int i = 0; i < GetNutrientCount(); ++i) {
    const CNutrientInfo n = GetNutrientInfoAt(i);
    out(QStringLiteral("  %1  %2  [%3]  category %4 rank %5%6")
            .arg(n.GetNutrientKey())
            .arg(n.GetNameWithUnit(), n.GetAbbreviatedName())
            .arg(n.GetPrimaryGroup())
            .arg(n.GetSecondaryGroup())
            .arg(n.IsCalculated() ? QStringLiteral("  calculated") : QString()));
  }
  heading("Claim nutrients", GetClaimNutrientCount());
  for (int i = 0; i < GetNutrientCount(); ++i) {
    const int key = GetNutrientInfoAt(i).GetNutrientKey();
    const CClaimNutrientInfo c = GetClaimNutrientInfo(key);
    if (!c.GetName().isEmpty())
      out(QStringLiteral("  %1  %2%3")
              .arg(key)
              .arg(c.GetName(), c.GetNameIsPlural() ? QStringLiteral(" / ") + c.GetSingularName() : QString()));
  }
  heading("Claims", GetClaimCount());
  for (int key = 0; key <= 400; ++key)
    if (!GetClaimText(key).endsWith(QStringLiteral("Database error?")))
      out(QStringLiteral("  %1  %2").arg(key).arg(GetClaimText(key)));
  heading("Field information", GetFieldInfoCount());
  for (int i = 0; i < GetFieldInfoCount(); ++i) {
    const CVDFieldInfo f = GetFieldInfoAt(i);
    out(QStringLiteral("  %1  %2  data type %3  class %4")
            .arg(f.GetFieldKey())
            .arg(f.GetFieldDesc())
            .arg(f.GetFieldDataType())
            .arg(f.GetFieldClassType()));
  }
  heading("Application texts", GetApplicationTextList().GetCount());
  for (int i = 0; i < GetApplicationTextList().GetCount(); ++i) {
    const CApplicationText* t = GetApplicationTextList().GetAt(i);
    out(QStringLiteral("  %1  %2").arg(t->GetKey()).arg(t->GetText()));
  }
  heading("Activities", GetActivityCount());
  for (int i = 0; i < GetActivityCount(); ++i) {
    CActivityInfo a = GetActivityInfoAt(i);
    out(a.GetIsHeading()
            ? QStringLiteral("  %1  %2").arg(a.GetActivityKey()).arg(a.GetName())
            : QStringLiteral("    %1  %2  %3 METs").arg(a.GetActivityKey()).arg(a.GetName(), Num(a.GetMETs())));
  }
  heading("Fat blends", GetFatBlendCount());
  for (int i = 0; i < GetFatBlendCount(); ++i)
    out(QStringLiteral("  %1  %2").arg(GetFatBlendAt(i).GetFatBlendKey()).arg(GetFatBlendAt(i).GetFatBlendName()));
  heading("HACCP points", GetHACCPCount());
  for (const CHACCPInfo& point : GetHACCPTree()) PrintHACCP(point, 0, out);
  heading("Groups", GetBaseFoodGroupCount());
  for (const auto& group : GetBaseFoodGroupTree()) PrintGroup(*group, 0, out);
  heading("Allergen groups", GetAllergenGroupCount());
  for (const auto& group : GetAllergenGroupTree()) PrintGroup(*group, 0, out);
  return 0;
}
