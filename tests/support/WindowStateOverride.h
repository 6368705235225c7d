#pragma once
// The windows' state installed over the one in place for as long as it lives: every answer is
// the one before, except those a test overrides (AnswerOverrides.h).
#include "support/AnswerOverrides.h"
#include "windowbase/WindowState.h"

class WindowStateOverride
    : public AnswerOverride<windowbase::IWindowState, &windowbase::WindowState, &windowbase::SetWindowState> {
 public:
  bool IsProfilePromptPending() const override { return Before().IsProfilePromptPending(); }
  void SetProfilePromptPending(bool pending) override { Before().SetProfilePromptPending(pending); }
  void SetActiveViewKind(int kind) override { Before().SetActiveViewKind(kind); }
  bool LoadFramePlacement(const QString& windowClass, const RECT& client, int minWidth, int minHeight,
                          WINDOWPLACEMENT& placement) override {
    return Before().LoadFramePlacement(windowClass, client, minWidth, minHeight, placement);
  }
  bool SaveFramePlacement(const QString& windowClass, const WINDOWPLACEMENT& placement) override {
    return Before().SaveFramePlacement(windowClass, placement);
  }
  windowbase::PieSliceCount& GetPieSliceCount() override { return Before().GetPieSliceCount(); }
  int ShowReportPreferences(int page) const override { return Before().ShowReportPreferences(page); }
  void UpdateAllItemDocuments(int hint) override { Before().UpdateAllItemDocuments(hint); }
  void SelectAndLoadPerson(bool noLoad, bool existingOnly, std::unique_ptr<CPerson>& person) override {
    Before().SelectAndLoadPerson(noLoad, existingOnly, person);
  }
};

// The application's window state installed for as long as it lives, as the window program's
// composition root installs it: for the tests of a window library that make an application and
// use its placements, profile request, report preferences or pies' legend.
class AppWindowStateScope {
 public:
  explicit AppWindowStateScope(CTARQApp& app) : m_state(app), m_before(windowbase::WindowState()) {
    windowbase::SetWindowState(&m_state);
  }
  ~AppWindowStateScope() { windowbase::SetWindowState(&m_before); }
  AppWindowStateScope(const AppWindowStateScope&) = delete;
  AppWindowStateScope& operator=(const AppWindowStateScope&) = delete;

 private:
  windowbase::CAppWindowState m_state;
  windowbase::IWindowState& m_before;
};
