#include "app/VardolinApp.h"

#include "app/VDPreferences.h"
#include "database/DBVersion.h"
#include "platform/Prompt.h"

namespace {
const int kDefaultNutrientKeys[] = {1001, 0,  1004, 1005, 1,   2,   3,   4,  6,  7,  11,  16,  17, 18, 19,
                                    20,   21, 22,   23,   25,  198, 27,  28, 29, 30, 31,  32,  33, 34, 35,
                                    36,   37, 38,   39,   135, 43,  183, 44, 45, 47, 49,  50,  51, 52, 53,
                                    54,   55, 56,   57,   58,  59,  60,  61, 91, 92, 111, 112, 127};
}  // namespace

std::unique_ptr<CPreferences> CVardolinApp::CreatePreferences() { return std::make_unique<CVDPreferences>(); }

QString CVardolinApp::GetIniFileName() const { return QLatin1String(kIniFileName); }

bool CVardolinApp::InitializeApplication() {
  const bool ok = CTARQApp::InitializeApplication();
  // After a Cancel of the user's, or a failure said in its own message (a connection, a version,
  // a database failing under the start-up), the program just ends: one failure, one message.
  if (!ok && !ConnectionEndedQuietly())
    platform::ShowMessage(QStringLiteral("Failed to initialize the database program will now end."),
                          platform::PromptIcon::Error);
  return ok;
}

QString CVardolinApp::GetMaximumDatabaseVersion() const {
  const QString required = dbschema::RequiredStructureVersion();
  return QStringLiteral("%1.%2.%3")
      .arg(CDBVersion::GetMajorNumber(required))
      .arg(CDBVersion::GetMinorNumber(required))
      .arg(CDBVersion::GetBuildNumber(required) + 1);
}

void CVardolinApp::SetDefaultNutrients(CNutrientSelection& selection) {
  selection.Clear();
  for (int key : kDefaultNutrientKeys) selection.AddNutrient(key);
}
