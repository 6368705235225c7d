#pragma once
// SheetNavigator: the state of a property sheet without its widgets: the mode, which pages are
// enabled, the active page, and the wizard buttons that follow from them. The sheet window is a
// thin view over it.
#include <vector>

// 0 a plain tabbed sheet; 1 a tree of pages beside the page area (editing a document); 2 a
// wizard (a new document).
enum class SheetMode { Tabs = 0, Tree = 1, Wizard = 2 };

// The sheet mode for a document: a wizard for a new one, the tree otherwise.
inline SheetMode GetSheetMode(bool newDocument) { return newDocument ? SheetMode::Wizard : SheetMode::Tree; }
inline bool IsWizardMode(SheetMode mode) { return mode == SheetMode::Wizard; }

struct WizardButtons {
  bool back = false;
  bool next = false;
  bool finish = false;  // enabled; a wizard always shows its Finish button
};

class SheetNavigator {
 public:
  explicit SheetNavigator(SheetMode mode = SheetMode::Tabs) : m_mode(mode) {}

  SheetMode GetMode() const { return m_mode; }
  int AddPage() {
    m_enabled.push_back(true);
    return GetPageCount() - 1;
  }
  int GetPageCount() const { return static_cast<int>(m_enabled.size()); }
  bool IsPageEnabled(int index) const { return index >= 0 && index < GetPageCount() && m_enabled[index]; }
  void SetPageEnabled(int index, bool enabled) {
    if (index >= 0 && index < GetPageCount()) m_enabled[index] = enabled;
  }

  int GetActive() const { return m_active; }
  void SetActive(int index) {
    m_active = index;
    if (index < 0 || index >= GetPageCount()) return;
    m_shown.resize(GetPageCount(), false);
    m_shown[index] = true;
  }
  bool WasShown(int index) const { return index >= 0 && index < static_cast<int>(m_shown.size()) && m_shown[index]; }

  // The nearest enabled page from index in the direction (+1 or -1), index itself included;
  // -1 when there is none.
  int NearestEnabled(int index, int direction) const {
    for (int i = index; i >= 0 && i < GetPageCount(); i += direction) {
      if (m_enabled[i]) return i;
    }
    return -1;
  }

  void SetFinishEnabled(bool enabled) { m_finishEnabled = enabled; }
  bool IsFinishEnabled() const { return m_finishEnabled; }
  // Finish waits until the page of the index has been shown: a page whose defaults the item
  // takes unseen otherwise (a new ingredient's allergens); -1 waits for none.
  void SetFinishAfterPage(int index) { m_finishAfter = index; }
  // Back when a page comes before the active one, Next when one comes after it, Finish as set
  // once the page it waits for was shown.
  WizardButtons GetWizardButtons() const {
    return {m_active > 0, m_active >= 0 && m_active < GetPageCount() - 1,
            m_finishEnabled && (m_finishAfter < 0 || WasShown(m_finishAfter))};
  }

 private:
  SheetMode m_mode;
  std::vector<bool> m_enabled;
  std::vector<bool> m_shown;
  int m_active = 0;
  int m_finishAfter = -1;
  bool m_finishEnabled = false;
};
