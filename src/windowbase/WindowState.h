#pragma once
// What the windows share through the application: the profile request of a report window's
// profile question, the kind of the view activated last, the stored window placements, the
// pies' legend rows, the report preferences, the refresh of every item document and the person
// choice. The window program installs the application's (CAppWindowState, in Wire); before,
// and in tests below the frame, the headless answers do (HeadlessWindowState).
#include <QString>
#include <memory>

#include "platform/WindowGeometry.h"

class CPerson;
class CTARQApp;

namespace windowbase {

// The most slices that a pie of the run has laid out so far. Every pie reserves legend rows for
// it, so pies of different slice counts drawn side by side get pies of the same size. It only
// grows.
class PieSliceCount {
 public:
  int Largest() const { return m_largest; }
  void Raise(int count) {
    if (count > m_largest) m_largest = count;
  }

 private:
  int m_largest = 0;
};

class IWindowState {
 public:
  virtual ~IWindowState() = default;
  // The profile request of a report window's profile question, until the recipe sheet it opens
  // on the Compare To page has shown it.
  virtual bool IsProfilePromptPending() const = 0;
  virtual void SetProfilePromptPending(bool pending) = 0;
  // The kind of the view whose frame was activated last: 1 a document's main view, 0 another.
  virtual void SetActiveViewKind(int kind) = 0;
  // A window class's stored placement (the default one when none is stored), grown to the
  // smallest size given and fitted into the client area; false when nothing was placed.
  virtual bool LoadFramePlacement(const QString& windowClass, const RECT& client, int minWidth, int minHeight,
                                  WINDOWPLACEMENT& placement) = 0;
  virtual bool SaveFramePlacement(const QString& windowClass, const WINDOWPLACEMENT& placement) = 0;
  // The most slices a pie of the run has laid out.
  virtual PieSliceCount& GetPieSliceCount() = 0;
  // The report preferences at a page (1: the display columns); 1 when the user chose OK.
  virtual int ShowReportPreferences(int page) const = 0;
  // Every open item document refreshes its views (after a change of the display columns).
  virtual void UpdateAllItemDocuments(int hint) = 0;
  // Lets the user choose a stored or new person and loads it into person; null when cancelled
  // or not offered.
  virtual void SelectAndLoadPerson(bool noLoad, bool existingOnly, std::unique_ptr<CPerson>& person) = 0;
};

// The answers of a program without an application: nothing pending, nothing placed or stored,
// no dialog, no documents, no person; a slice count of its own.
class HeadlessWindowState final : public IWindowState {
 public:
  bool IsProfilePromptPending() const override { return false; }
  void SetProfilePromptPending(bool) override {}
  void SetActiveViewKind(int) override {}
  bool LoadFramePlacement(const QString&, const RECT&, int, int, WINDOWPLACEMENT&) override { return false; }
  bool SaveFramePlacement(const QString&, const WINDOWPLACEMENT&) override { return false; }
  PieSliceCount& GetPieSliceCount() override { return m_pieSliceCount; }
  int ShowReportPreferences(int) const override { return 0; }
  void UpdateAllItemDocuments(int) override {}
  void SelectAndLoadPerson(bool, bool, std::unique_ptr<CPerson>&) override;

 private:
  PieSliceCount m_pieSliceCount;
};

// The application's answers: its profile request, view kind, placements, report preferences
// dialog, item documents and person choice.
class CAppWindowState final : public IWindowState {
 public:
  explicit CAppWindowState(CTARQApp& app) : m_app(app) {}
  bool IsProfilePromptPending() const override;
  void SetProfilePromptPending(bool pending) override;
  void SetActiveViewKind(int kind) override;
  bool LoadFramePlacement(const QString& windowClass, const RECT& client, int minWidth, int minHeight,
                          WINDOWPLACEMENT& placement) override;
  bool SaveFramePlacement(const QString& windowClass, const WINDOWPLACEMENT& placement) override;
  PieSliceCount& GetPieSliceCount() override { return m_pieSliceCount; }
  int ShowReportPreferences(int page) const override;
  void UpdateAllItemDocuments(int hint) override;
  void SelectAndLoadPerson(bool noLoad, bool existingOnly, std::unique_ptr<CPerson>& person) override;

 private:
  CTARQApp& m_app;
  PieSliceCount m_pieSliceCount;
};

// The answers in place: the program's, else the headless ones.
IWindowState& WindowState();
// Installs the answers (not owned; null restores the headless ones).
void SetWindowState(IWindowState* state);

}  // namespace windowbase
