// The United States panels for children under four, built through the generator factory from
// the muffin label and dumped as element trees.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "labeloptions/LabelOptionUS.h"
#include "nutritionpanel/ElementDump.h"
#include "nutritionpanel/LabelGeneratorFactory.h"
#include "nutritionpanel/NutritionFactsPanel.h"
#include "nutritionpanel/us/USStandardChild.h"
#include "support/PrintQString.h"

using namespace nutritionpanel;

namespace {
// Prints a dump for a failing expectation.
std::string Lines(const QStringList& dump) { return dump.join(QLatin1Char('\n')).toStdString(); }
}  // namespace

class USChildPanelDb : public PanelDb {
 protected:
  QStringList Generate(std::unique_ptr<CLabelOption> option) {
    MakeLabel(std::move(option));
    if (!proxy) return {};
    if (panel.GenerateLabel(&dc, *proxy, 1.0) != 1 || !panel.GetRoot()) return {};
    return DumpElementTree(*panel.GetRoot(), dc);
  }
  CNutritionFactsPanel panel;
};

TEST_P(USChildPanelDb, DumpAll) {
  for (int type : {2, 3, 4}) {
    auto option = CreateLabelOption(0, type);
    const QStringList dump = Generate(std::move(option));
    std::cout << "TYPE " << type << "\n" << Lines(dump) << "\n";
  }
}

VARDOLIN_DB_TEST_SUITE(USChildPanelDb);
