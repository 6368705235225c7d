// The window program's documents and decisions without a window: the open documents, the
// recent-file list and where it is stored, the name a Save As gives, when the welcome shows.
#include "shell/AppDocuments.h"

#include <gtest/gtest.h>

#include "importexport/VardolinDoc.h"
#include "support/PrintQString.h"

// Only the last part of the path decides: a name that already has an extension, even a foreign one
// or one in capitals, comes back unchanged. Empty stays empty, so a cancelled dialog never turns
// into a file called ".vdp".
TEST(AppDocuments, SaveAsAddsTheDocumentExtensionOnlyToANameWithout) {
  const struct {
    const char* chosen;
    const char* saved;
  } cases[] = {
      {"/work/daily", "/work/daily.vdp"},
      {"/work/daily.vdp", "/work/daily.vdp"},
      {"/work/daily.VDP", "/work/daily.VDP"},
      {"/work/v1.2/daily", "/work/v1.2/daily.vdp"},  // a dot in a folder is no extension
      {"/work/daily.settings", "/work/daily.settings"},
      {"", ""},  // cancelled
  };
  for (const auto& c : cases)
    EXPECT_EQ(AppDocuments::SavePathOf(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.saved)) << c.chosen;
}

TEST(AppDocuments, TheRecentFilesAreStoredAtEveryChangeNewestFirst) {
  AppDocuments model;
  QStringList stored;
  // Each call replaces the whole captured list, so the checks below see the latest store only.
  model.StoreRecentFiles = [&stored](const QStringList& files) { stored = files; };
  model.LoadRecentFiles({QStringLiteral("/a.vdp"), QStringLiteral("/b.vdp")});
  EXPECT_TRUE(stored.isEmpty());  // what was read is not written back by itself
  EXPECT_EQ(model.RecentMenuTexts(), (QStringList{"&1 /a.vdp", "&2 /b.vdp"}));

  model.AddRecentFile(QStringLiteral("/c.vdp"));
  EXPECT_EQ(stored, (QStringList{"/c.vdp", "/a.vdp", "/b.vdp"}));
  // Adding a listed path moves it to the front instead of repeating it: c, a, b becomes b, c, a.
  model.AddRecentFile(QStringLiteral("/b.vdp"));
  EXPECT_EQ(stored, (QStringList{"/b.vdp", "/c.vdp", "/a.vdp"}));
  // Indexes count from 0 while the menu numbers count from 1, so this drops /c.vdp, the second
  // entry.
  model.ForgetRecentFile(1);
  EXPECT_EQ(stored, (QStringList{"/b.vdp", "/a.vdp"}));
  EXPECT_EQ(model.RecentFile(1), QStringLiteral("/a.vdp"));
  EXPECT_EQ(model.RecentFile(5), QString());
}

TEST(AppDocuments, OpenDocumentsAreFoundByThemselvesAndByTheirExactPath) {
  AppDocuments model;
  auto first = std::make_unique<CVardolinDoc>();
  first->SetPathName(QStringLiteral("/work/Daily.vdp"));
  // The model owns the document from here; the raw pointer only identifies it.
  CVardolinDoc* daily = model.Add(std::move(first));
  CVardolinDoc* untitled = model.Add(std::make_unique<CVardolinDoc>());
  EXPECT_EQ(model.Count(), 2);
  EXPECT_EQ(model.Newest(), untitled);
  EXPECT_EQ(model.FindByPath(QStringLiteral("/work/Daily.vdp")), daily);
  EXPECT_EQ(model.FindByPath(QStringLiteral("/work/daily.vdp")), nullptr);
  // The untitled document has no path either, and an empty path must not find it.
  EXPECT_EQ(model.FindByPath(QString()), nullptr);

  // Lives on the stack and was never added: a Take that returned it would make a unique_ptr delete
  // it.
  CVardolinDoc stranger;
  EXPECT_EQ(model.Take(&stranger), nullptr);
  EXPECT_EQ(model.Take(daily).get(), daily);
  // The pointer Take returned has already destroyed the document, so daily serves only as an
  // address to compare and must not be dereferenced.
  EXPECT_EQ(model.Find(daily), nullptr);
  // The remaining document moves down from index 1 to 0.
  EXPECT_EQ(model.At(0), untitled);
  EXPECT_EQ(model.At(1), nullptr);
}

TEST(AppDocuments, TheWelcomeShowsOnlyInAnInteractiveRunWithoutDocuments) {
  EXPECT_TRUE(AppDocuments::ShowsWelcome(false, 0));
  EXPECT_FALSE(AppDocuments::ShowsWelcome(false, 1));
  // True stands for a run that is not interactive, which suppresses the welcome even with no
  // documents open.
  EXPECT_FALSE(AppDocuments::ShowsWelcome(true, 0));
}
