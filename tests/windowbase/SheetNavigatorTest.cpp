#include <gtest/gtest.h>

#include "windowbase/SheetNavigator.h"

TEST(SheetNavigator, NearestEnabledPageAndWizardButtons) {
  SheetNavigator nav(SheetMode::Wizard);
  for (int i = 0; i < 4; ++i) nav.AddPage();
  nav.SetPageEnabled(1, false);
  nav.SetPageEnabled(3, false);
  EXPECT_EQ(nav.NearestEnabled(1, 1), 2);
  EXPECT_EQ(nav.NearestEnabled(1, -1), 0);
  EXPECT_EQ(nav.NearestEnabled(3, 1), -1);

  nav.SetActive(0);
  WizardButtons b = nav.GetWizardButtons();
  EXPECT_FALSE(b.back);
  EXPECT_TRUE(b.next);
  EXPECT_FALSE(b.finish);
  nav.SetActive(3);
  nav.SetFinishEnabled(true);
  b = nav.GetWizardButtons();
  EXPECT_TRUE(b.back);
  EXPECT_FALSE(b.next);
  EXPECT_TRUE(b.finish);

  EXPECT_EQ(GetSheetMode(true), SheetMode::Wizard);
  EXPECT_EQ(GetSheetMode(false), SheetMode::Tree);
  EXPECT_TRUE(IsWizardMode(SheetMode::Wizard));
  EXPECT_FALSE(IsWizardMode(SheetMode::Tree));
}
