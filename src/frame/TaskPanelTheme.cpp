/*
 * Turns a theme number and colour choice into six panel colours, with nothing cached, so a changed
 * palette needs a new call. Fixed variants go through one helper; the other looks take palette
 * colours directly or blend two of them.
 */
#include "frame/TaskPanelTheme.h"

namespace frame {

namespace {

// The colour a share of the way from one colour to another (0 the first, 1 the second).
QColor Mix(const QColor& from, const QColor& to, double share) {
  // The cast drops the fraction, so the half added must carry the sign of the difference to round
  // to nearest: 240 to 0 at 0.12 gives -28.8, then -29.3, hence 211.
  const auto channel = [share](int a, int b) { return a + static_cast<int>((b - a) * share + (b >= a ? 0.5 : -0.5)); };
  // Shares from 0 to 1 keep each channel between its two inputs. Alpha is not blended; the result
  // is opaque.
  return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

// Theme 2 in a fixed colour: panel top and bottom, caption text, item rows.
TaskPanelColors Shaded(QRgb top, QRgb bottom, QRgb text, QRgb items) {
  // Values follow the field order of TaskPanelColors, so reordering its fields would silently swap
  // colours.
  return {QColor(top), QColor(bottom), QColor(Qt::white), QColor(text), QColor(items), QColor(text)};
}

}  // namespace

std::optional<TaskPanelColors> TaskPanelColorsOf(int theme, int colorChoice, const QPalette& frame) {
  const QColor button = frame.color(QPalette::Button);
  const QColor base = frame.color(QPalette::Base);
  const QColor window = frame.color(QPalette::Window);
  const QColor text = frame.color(QPalette::WindowText);
  const QColor highlight = frame.color(QPalette::Highlight);
  switch (theme) {
    case 0:
      return TaskPanelColors{button, button, Mix(button, text, 0.15), frame.color(QPalette::ButtonText), button, text};
    case 1:
      return TaskPanelColors{Mix(button, base, 0.5), Mix(button, base, 0.5), button, text, base, highlight};
    case 2:
    case 5:
      switch (colorChoice) {
        case kTaskPanelBlue:
          return Shaded(qRgb(123, 162, 231), qRgb(99, 117, 214), qRgb(33, 93, 198), qRgb(214, 223, 247));
        case kTaskPanelOlive:
          return Shaded(qRgb(204, 217, 173), qRgb(165, 189, 132), qRgb(86, 102, 45), qRgb(246, 246, 236));
        case kTaskPanelMetallic:
          return Shaded(qRgb(196, 200, 212), qRgb(177, 179, 200), qRgb(63, 61, 61), qRgb(240, 241, 245));
        // Unknown choices land here too, not just kTaskPanelFrameColors.
        default: {
          const QColor dark = Mix(highlight, text, 0.4);
          return TaskPanelColors{Mix(base, highlight, 0.45), Mix(base, highlight, 0.7),
                                 QColor(Qt::white),          dark,
                                 Mix(base, highlight, 0.12), dark};
        }
      }
    case 3:
      return TaskPanelColors{window, Mix(window, highlight, 0.15), Mix(base, highlight, 0.25), text, base, text};
    default:
      return std::nullopt;
  }
}

}  // namespace frame
