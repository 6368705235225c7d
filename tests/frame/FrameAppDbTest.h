#pragma once
// A database test of the window program across restarts: the program INI names the test's
// database on each backend, and StartApp starts the application over it as the program does.
#include <gtest/gtest.h>

#include <memory>

#include "app/AppTestSupport.h"
#include "app/VardolinApp.h"
#include "support/DbTest.h"

class FrameAppDbTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    folders.UseDatabase(Settings(), IsPostgres());
  }

  std::unique_ptr<CVardolinApp> StartApp() {
    auto app = std::make_unique<CVardolinApp>();
    app->SetProgramIniPath(folders.ProgramIni());
    EXPECT_TRUE(app->InitInstance()) << prompts.All().toStdString();
    return app;
  }

  AppFolders folders;
  QuietPrompts prompts;
};
