#include <gtest/gtest.h>

#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "importexport/AppDocumentHost.h"
#include "importexport/VardolinDoc.h"

namespace {

TEST(AppDocumentHostTest, DocumentsUseTheProductsListsAndTheApplicationsFlag) {
  CVardolinApp app;
  auto prefs = std::make_unique<CVDPreferences>();
  prefs->SetRecipeAnalysisRawFldsDefaultList(QStringLiteral("10000,1001,0"));
  prefs->SetRemoveNewLineFromText(0);
  CVDPreferences* product = prefs.get();
  app.SetPreferences(std::move(prefs));
  importexport::AppDocumentHost host(app);
  importexport::SetDocumentHost(&host);

  CVardolinDoc doc;
  doc.SetDocumentOperation(DocumentExport);
  doc.SetOperation(ExportRecipeAnalysis);
  EXPECT_EQ(doc.GetDefaultFieldList(), QStringLiteral("10000,1001,0"));
  doc.SaveDefaultFields(QStringLiteral("10001"));
  EXPECT_EQ(product->GetRecipeAnalysisRawFldsDefaultList(), QStringLiteral("10001"));
  EXPECT_FALSE(host.GetRemoveNewLineFromText());
  host.SetCommandLineRun(true);
  EXPECT_TRUE(app.IsCommandLineRun());
  importexport::SetDocumentHost(nullptr);
}

}  // namespace
