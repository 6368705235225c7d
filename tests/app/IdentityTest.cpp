/*
 * The first three tests ask a CVardolinApp directly, with null wherever a connection is expected,
 * and vary what is plugged into it: preference values or a small security layer. The last one
 * needs no application: it takes preferences through loading, cloning, saving to the user's ini
 * file and reading back in a new object.
 */
#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"

#include <QFile>
#include <QTemporaryDir>

TEST(Identity, LanguagesAuditTrailAndFeaturesFollowThePreferences) {
  CVardolinApp app;
  app.SetPreferences(std::make_unique<CVDPreferences>());
  // Refers to the object the application now owns, so a value written here counts at the next
  // question without setting the preferences again.
  CPreferences& prefs = *app.GetPreferences();
  const struct {
    int french, spanish;
    bool frenchShown, spanishShown;
  } languages[] = {{0, 1, false, true}, {1, 0, true, false}, {2, -1, true, true}, {0, 0, false, false}};
  // Any value but 0 shows a language, 2 and -1 included. Language 1 is shown and language 4 hidden
  // whatever the two settings are.
  for (const auto& c : languages) {
    prefs.ShowFrench = c.french;
    prefs.ShowSpanish = c.spanish;
    EXPECT_TRUE(app.IsLanguageShown(1));
    EXPECT_EQ(app.IsFrenchShown(), c.frenchShown);
    EXPECT_EQ(app.IsSpanishShown(), c.spanishShown);
    EXPECT_FALSE(app.IsLanguageShown(4));
  }
  // Stricter than the languages: 2 and -1, which show a language, leave the audit trail off.
  for (int value : {0, 2, -1}) {
    prefs.ShowAuditTrail = value;
    EXPECT_FALSE(app.IsAuditTrailEnabled()) << value;
  }
  prefs.ShowAuditTrail = 1;
  EXPECT_TRUE(app.IsAuditTrailEnabled());
  // The product's flags (4) offer only the features that are always there.
  for (int feature = -1; feature <= 12; ++feature)
    EXPECT_EQ(app.IsFeatureAvailable(feature), feature == 5 || feature == 8) << feature;
}

TEST(Identity, TheUserIsKnownWithoutADatabase) {
  CVardolinApp app;
  const QString id = app.GetMachineId();
  EXPECT_FALSE(id.isEmpty());
  // With no connection to ask, the user's name falls back to the machine's id.
  EXPECT_EQ(app.GetCurrentUserName(nullptr), id);
  EXPECT_EQ(app.GetOwnerId(nullptr, true), 0);
  EXPECT_FALSE(app.IsSecurityEnabled(nullptr));
  EXPECT_FALSE(app.GetModuleBaseName().isEmpty());
}

TEST(Identity, AccessIsTheHighestOfTheLoginAndItsGroups) {
  // Answers of a security layer: the login's own permission and its groups'.
  struct Security : IUserSecurity {
    bool login = false;
    bool GetSecurityEnabled(const daxLayer::ConnectionPtr&, bool& enabled, QString&) override {
      enabled = true;
      return true;
    }
    bool GetItemPermission(const daxLayer::ConnectionPtr&, int, const QString& name, int& level,
                           QString& error) override {
      // For a name not listed here, such as "alice", level is left as the caller set it and the
      // call still succeeds.
      if (name == QLatin1String("readers")) level = 1;
      if (name == QLatin1String("cooks")) level = 2;
      if (name == QLatin1String("broken")) {
        error += QStringLiteral("permission lookup failed");
        return false;
      }
      return true;
    }
    bool IsDatabaseLogin(const daxLayer::ConnectionPtr&, const QString&) override { return login; }
    bool GetUserNetworkGroups(QStringList& groups) override {
      // The failing group stands between the other two, so the result 2 also shows that a failed
      // lookup does not end the search: "cooks" comes after it.
      groups = {QStringLiteral("readers"), QStringLiteral("broken"), QStringLiteral("cooks")};
      return true;
    }
  };
  QuietPrompts prompts;
  CVardolinApp app;
  auto security = std::make_unique<Security>();
  // Ownership moves to the application below; this pointer is kept to switch login later and is
  // valid only while the application holds the object.
  Security* s = security.get();
  app.SetUserSecurity(std::move(security));
  EXPECT_TRUE(app.IsSecurityEnabled(nullptr));
  EXPECT_EQ(app.GetUserAccessLevel(nullptr, 2000001, QStringLiteral("alice")), 2);
  EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("permission lookup failed")});
  s->login = true;  // a database login: its groups do not count
  // The groups are skipped and the login itself has no level, so -1 remains.
  EXPECT_EQ(app.GetUserAccessLevel(nullptr, 2000001, QStringLiteral("alice")), -1);
}

TEST(ProductPreferences, DefaultsCloneAndTheProductSectionOnly) {
  AppFolders folders;
  CVDPreferences prefs;
  prefs.SetProgramIniPath(folders.ProgramIni());
  EXPECT_TRUE(prefs.GetIngredientFldsDefaultList().isEmpty());  // until the settings are read
  prefs.LoadAppSettings();
  EXPECT_EQ(prefs.GetIngredientFldsDefaultList(), QStringLiteral("10000,10001,1001"));
  EXPECT_EQ(prefs.GetRecipeFoodlistFldsDefaultList(), QStringLiteral("10000,10001"));
  EXPECT_EQ(prefs.GetRecipeAnalysisLabelFldsDefaultList(), QStringLiteral("10000,10001"));
  EXPECT_EQ(prefs.GetPersonDetailFldsDefaultList(), QStringLiteral("15000,15001,15003,17000"));
  EXPECT_EQ(prefs.GetPersonSummaryFldsDefaultList(), QStringLiteral("15000,15001,15003"));
  EXPECT_EQ(prefs.GetRemoveNewLineFromText(), 1);
  EXPECT_EQ(prefs.GetDefaultNutrientsFileName(), QStringLiteral("DefaultNutrients.nut"));

  std::unique_ptr<CPreferences> clone = prefs.Clone();
  auto* vd = dynamic_cast<CVDPreferences*>(clone.get());
  ASSERT_NE(vd, nullptr);
  // The clone keeps the derived type but not the list the source has loaded.
  EXPECT_TRUE(vd->GetIngredientFldsDefaultList().isEmpty());
  EXPECT_EQ(vd->GetRemoveNewLineFromText(), 1);

  // Written to the per-user file and read back at the next start.
  prefs.SetIngredientFldsDefaultList(QStringLiteral("10000,1004"));
  prefs.SetRemoveNewLineFromText(0);
  prefs.SaveAppSettings();
  QFile f(folders.UserIni());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(f.readAll());
  // Only the two changed values: the defaults stay out of the user's file.
  EXPECT_EQ(text, QLatin1String("[Vardolin]\r\nIngredientFldsDefaultList=10000,1004\r\nRemoveNewLineFromText=0\r\n"));
  // Saving must not create the program's file, although its path was set.
  EXPECT_FALSE(QFile::exists(folders.ProgramIni()));
  // A new object, so the changed values can only come from the file just written.
  CVDPreferences next;
  next.SetProgramIniPath(folders.ProgramIni());
  next.LoadAppSettings();
  EXPECT_EQ(next.GetIngredientFldsDefaultList(), QStringLiteral("10000,1004"));
  EXPECT_EQ(next.GetRemoveNewLineFromText(), 0);
}
