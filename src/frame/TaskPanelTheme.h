#pragma once
// The task panel's looks, without a widget. The frame's theme picks one: 0 a flat panel in the
// button colour with darker captions, 1 light groups on a light panel, 2 (and 5, theme 2 in an
// "Office2007" package) a shaded panel with white caption rows, 3 the frame's window colour with
// captions tinted by its highlight. Theme 2 comes in three fixed colour variants, blue, olive
// and metallic; with any other colour choice (6 by default) it is shaded in the frame's
// highlight colour. The colour choice changes no other theme.
#include <QColor>
#include <QPalette>
#include <optional>

namespace frame {

// The colour choices of theme 2.
constexpr int kTaskPanelBlue = 1;
constexpr int kTaskPanelOlive = 2;
constexpr int kTaskPanelMetallic = 3;
constexpr int kTaskPanelFrameColors = 6;

struct TaskPanelColors {
  QColor backgroundTop;     // the panel behind the groups, shaded from the top
  QColor backgroundBottom;  // to the bottom
  QColor caption;           // a group's caption row
  QColor captionText;
  QColor items;  // behind a group's items
  QColor itemText;

  bool operator==(const TaskPanelColors&) const = default;
};

// The colours of a theme and colour choice over the frame's palette; none for a theme the panel
// has no look of (below 0, 4, above 5): the panel then shows in the frame's palette unchanged.
std::optional<TaskPanelColors> TaskPanelColorsOf(int theme, int colorChoice, const QPalette& frame);

}  // namespace frame
