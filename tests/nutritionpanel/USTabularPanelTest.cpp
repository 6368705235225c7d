// The United States tabular panels: how the nutrient block is split into two columns and the
// vitamins into two lists, and panels built through the generator factory from the muffin label.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "nutritionpanel/ElementDump.h"
#include "nutritionpanel/NutritionFactsPanel.h"
#include "nutritionpanel/us/USTabular.h"
#include "support/PrintQString.h"

using namespace nutritionpanel;

namespace {
// Lines of the indent levels, in order.
std::vector<LabelLineInfo> LinesOf(const std::vector<int>& indents) {
  std::vector<LabelLineInfo> lines(indents.size());
  for (std::size_t i = 0; i < indents.size(); ++i) lines[i].SetIndentLevel(indents[i]);
  return lines;
}
}  // namespace

TEST(USTabularSplitTest, TheSecondColumnStartsAtATopLevelLineNearTheMiddle) {
  struct Case {
    std::vector<int> indents;
    int columns;
    int expected;
  };
  const Case cases[] = {
      // Eleven lines split six and five when line 6 is top level.
      {{0, 1, 0, 0, 1, 0, 0, 1, 0, 1, 0}, 2, 6},
      // Line 6 indented: 7 is looked at next, and is top level.
      {{0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0}, 2, 7},
      // 6 and 7 indented: 5 is next.
      {{0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 0}, 2, 5},
      // 6, 7, 5 indented: then 8.
      {{0, 1, 0, 0, 1, 1, 1, 1, 0, 1, 0}, 2, 8},
      // The forward search runs past the last line: all go into the first column.
      {{0, 1, 1}, 2, 3},
      // The backward search reaches line 1 first.
      {{0, 1, 1, 1}, 2, 1},
      // No line, or one line: all into the first column.
      {{}, 2, 0},
      {{0}, 2, 1},
      {{0, 0}, 2, 1},
      // One column takes every line.
      {{0, 1, 0, 0, 1}, 1, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CUSTabular::FindColumnSplit(LinesOf(c.indents), c.columns), c.expected) << c.indents.size();
}

class USTabularPanelDb : public PanelDb {
 protected:
  QStringList Generate(int labelType, int style) {
    auto option = CreateLabelOption(0, labelType);
    option->SetLabelFormat(1, style);
    MakeLabel(std::move(option));
    if (!proxy) return {};
    if (panel.GenerateLabel(&dc, *proxy, 1.0) != 1 || !panel.GetRoot()) return {};
    return DumpElementTree(*panel.GetRoot(), dc);
  }
  CNutritionFactsPanel panel;
};

TEST_P(USTabularPanelDb, DumpAll) {
  for (int type : {1, 2}) {
    const QStringList dump = Generate(type, 0);
    std::cout << "TYPE " << type << "\n" << dump.join(QLatin1Char('\n')).toStdString() << "\n";
  }
  const QStringList dump = Generate(1, 1);
  std::cout << "SIMPLIFIED\n" << dump.join(QLatin1Char('\n')).toStdString() << "\n";
}

VARDOLIN_DB_TEST_SUITE(USTabularPanelDb);
