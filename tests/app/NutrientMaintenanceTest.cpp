// The user-nutrient page's field checks, the limit on New and the in-use message.
#include <gtest/gtest.h>

#include "app/NutrientMaintenance.h"
#include "support/PrintQString.h"

TEST(NutrientMaintenance, FieldChecksInTheDialogsOrder) {
  const QString ok = QStringLiteral("Inositol");
  const struct {
    QString name, abbreviation, unit;
    bool category;
    const char* message;
    bool failed;
  } cases[] = {
      {QString(51, 'n'), "Ino", "mg", true, "Name is empty or too long", true},
      {QString(), "Ino", "mg", true, "Name is empty or too long", true},
      {QString(50, 'n'), "Ino", "mg", true, "", false},
      {ok, QString(16, 'a'), "mg", true, "Abbreviated name is empty too long", true},
      {ok, QString(), "mg", true, "Abbreviated name is empty too long", true},
      {ok, QString(15, 'a'), "mg", true, "", false},
      {ok, "Ino", "mcg/g", true, "Unit of measure is too long", true},
      {ok, "Ino", "mcgs", true, "", false},
      {ok, "Ino", "", true, "", false},
      {ok, "Ino", "", false, "", true},  // no category: refused without a message
  };
  for (const auto& c : cases) {
    bool failed = false;
    EXPECT_EQ(maintenance::CheckNutrientFields(c.name, c.abbreviation, c.unit, c.category, failed),
              QString::fromUtf8(c.message))
        << c.name.size() << " " << c.abbreviation.size() << " " << c.unit.toStdString();
    EXPECT_EQ(failed, c.failed) << c.name.size() << " " << c.unit.toStdString();
  }
}

TEST(NutrientMaintenance, NewStopsAtTheLimit) {
  EXPECT_TRUE(maintenance::CanAddNutrient(2, 3));
  EXPECT_FALSE(maintenance::CanAddNutrient(3, 3));
  EXPECT_FALSE(maintenance::CanAddNutrient(0, 0)) << "this product allows none";
}

TEST(NutrientMaintenance, InUseMessageListsFiveAndCountsTheRest) {
  const QStringList names{"A", "B", "C", "D", "E", "F", "G", "H"};
  const QString head = QStringLiteral(
      "The item \"Inositol\" is used by %1 other record(s).\nYou will need to first remove all references to this item "
      "before it can be deleted.\n\nRecords using this item:\n\tA\n\tB\n\tC\n\tD\n\tE\n");
  EXPECT_EQ(maintenance::NutrientInUseMessage("Inositol", 6, names.mid(0, 6)),
            head.arg(6) + QStringLiteral("\t...and 1 more item."));
  EXPECT_EQ(maintenance::NutrientInUseMessage("Inositol", 8, names),
            head.arg(8) + QStringLiteral("\t...and 3 more items."));
  EXPECT_EQ(maintenance::NutrientInUseMessage("Inositol", 5, names.mid(0, 5)), head.arg(5));
  EXPECT_EQ(maintenance::NutrientRemovalReason("Inositol", true),
            QStringLiteral("Inositol may be used in 1 or more Supplement Labels"));
  EXPECT_FALSE(maintenance::NutrientRemovalReason("Inositol", false).contains(QStringLiteral("Supplement")));
}
