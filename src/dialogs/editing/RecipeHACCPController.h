#pragma once
// The HACCP list of a recipe as its page shows it, without widgets: every heading and item
// wrapped to the width of the list edit with the text measure of that edit (tests give a
// fixed-width one), and the heading level kept within what the page offers.
#include <QString>
#include <functional>
#include <vector>

#include "reference/HACCPInfo.h"

class CRecipeHACCPController {
 public:
  static constexpr int kMinLevel = 0, kMaxLevel = 5;
  static int ClampLevel(int level) { return level < kMinLevel ? kMinLevel : (level > kMaxLevel ? kMaxLevel : level); }

  // Rebuilds a stale list's groups (false without a database); the application's by default.
  using Rebuild = std::function<bool(CSelectedHACCPsList&)>;

  explicit CRecipeHACCPController(CSelectedHACCPsList& list, Rebuild rebuild = {});

  // Gives the list the level (clamped) and marks it stale; the level actually used.
  int SetHeadingLevel(int level);
  int GetHeadingLevel() const { return m_list.GetHeadingLevel(); }

  // The list text for an edit of the width: the groups rebuilt first when the list is stale
  // (the old ones stay when that fails), then each heading and its items wrapped, every line
  // followed by "\r\n".
  QString BuildText(int width, const CSelectedHACCPsList::MeasureText& measure);

  // The text of groups: each heading (an empty one gives no line), then its items.
  static QString Wrap(const std::vector<CHACCPGroup>& groups, int width,
                      const CSelectedHACCPsList::MeasureText& measure);
  // The list's current groups, nothing rebuilt.
  static std::vector<CHACCPGroup> GroupsOf(const CSelectedHACCPsList& list);

 private:
  CSelectedHACCPsList& m_list;
  Rebuild m_rebuild;
};
