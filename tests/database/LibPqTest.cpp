#include <gtest/gtest.h>

#include "database/LibPq.h"
#include "platform/Module.h"

// The module stands in the build's program folder, not beside the tests: found through the run
// path, as the programs find it, with every function of the table filled.
TEST(LibPqModule, LoadsFromAnotherFolderThanTheProgramsWithEveryFunction) {
  QString why;
  ASSERT_TRUE(daxLayer::LoadLibPq(why)) << why.toStdString();
  const daxLayer::LibPqFunctions& pq = daxLayer::LibPq();
#define VARDOLIN_LIBPQ_CHECK(name) EXPECT_NE(pq.name, nullptr) << #name;
  VARDOLIN_LIBPQ_FUNCTIONS(VARDOLIN_LIBPQ_CHECK)
#undef VARDOLIN_LIBPQ_CHECK
  // A table of another shape is refused rather than read past its end.
  const auto entry = reinterpret_cast<daxLayer::LibPqEntry>(
      platform::ModuleSymbol(platform::LoadModule(daxLayer::kLibPqModule, why), daxLayer::kLibPqEntry, why));
  ASSERT_NE(entry, nullptr) << why.toStdString();
  EXPECT_EQ(entry(sizeof(daxLayer::LibPqFunctions) + 8), nullptr);
}

TEST(LibPqModule, AMissingModuleOrEntryGivesTheReason) {
  QString why;
  EXPECT_EQ(platform::LoadModule("libvardolin_no_such_module.so", why), nullptr);
  EXPECT_TRUE(why.contains(QLatin1String("libvardolin_no_such_module.so"))) << why.toStdString();
  why.clear();
  void* module = platform::LoadModule(daxLayer::kLibPqModule, why);
  ASSERT_NE(module, nullptr) << why.toStdString();
  EXPECT_EQ(platform::ModuleSymbol(module, "no_such_entry", why), nullptr);
  EXPECT_TRUE(why.contains(QLatin1String("no_such_entry"))) << why.toStdString();
}
