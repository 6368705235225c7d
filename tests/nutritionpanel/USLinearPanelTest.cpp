// The United States linear panels, built through the generator factory from the muffin label
// and dumped as element trees: running text in rows of words.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "nutritionpanel/ElementDump.h"
#include "nutritionpanel/NutritionFactsPanel.h"
#include "nutritionpanel/us/USLinear.h"
#include "support/PrintQString.h"

using namespace nutritionpanel;

class USLinearPanelDb : public PanelDb {
 protected:
  QStringList Generate(int labelType, int style) {
    auto option = CreateLabelOption(0, labelType);
    option->SetLabelFormat(2, style);
    MakeLabel(std::move(option));
    if (!proxy) return {};
    if (panel.GenerateLabel(&dc, *proxy, 1.0) != 1 || !panel.GetRoot()) return {};
    return DumpElementTree(*panel.GetRoot(), dc);
  }
  CNutritionFactsPanel panel;
};

TEST_P(USLinearPanelDb, DumpAll) {
  for (int type : {1, 2}) {
    const QStringList dump = Generate(type, 0);
    std::cout << "TYPE " << type << "\n" << dump.join(QLatin1Char('\n')).toStdString() << "\n";
  }
  const QStringList dump = Generate(1, 1);
  std::cout << "SIMPLIFIED\n" << dump.join(QLatin1Char('\n')).toStdString() << "\n";
}

VARDOLIN_DB_TEST_SUITE(USLinearPanelDb);
