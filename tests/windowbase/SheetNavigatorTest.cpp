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

// Finish that waits for a page is held back until that page was shown, however the user got
// there, and stays offered when the user goes back; without the page's consent it stays off.
TEST(SheetNavigator, FinishWaitsUntilThePageItWaitsForWasShown) {
  SheetNavigator nav(SheetMode::Wizard);
  for (int i = 0; i < 4; ++i) nav.AddPage();
  nav.SetFinishAfterPage(2);
  nav.SetActive(0);
  nav.SetFinishEnabled(true);
  EXPECT_FALSE(nav.GetWizardButtons().finish) << "offered on the first page";
  nav.SetActive(1);
  EXPECT_FALSE(nav.GetWizardButtons().finish);
  nav.SetActive(2);
  EXPECT_TRUE(nav.GetWizardButtons().finish);
  nav.SetActive(0);
  EXPECT_TRUE(nav.GetWizardButtons().finish) << "the page was seen";
  nav.SetFinishEnabled(false);
  EXPECT_FALSE(nav.GetWizardButtons().finish);
  // A wizard that waits for no page offers Finish as set, from its first page.
  SheetNavigator plain(SheetMode::Wizard);
  for (int i = 0; i < 3; ++i) plain.AddPage();
  plain.SetActive(0);
  plain.SetFinishEnabled(true);
  EXPECT_TRUE(plain.GetWizardButtons().finish);
}
