#pragma once
// Command routing of the window program: a menu command, a toolbar button or a key goes to the
// first object of the chain that handles it: the active view, the view's document, the child
// frame around the view, the main frame, then the application. The same chain answers whether a
// command is enabled and checked, so menus and toolbars show the state of what is active.
//
// Qt Core only: the chain and its handlers are tested without windows; the window libraries
// connect actions to CommandRouter::Execute and refresh them from CommandRouter::Query.
#include <QString>
#include <functional>
#include <map>
#include <vector>

namespace platform {

// The state of one command as shown by its menu item or button.
struct CommandState {
  bool enabled = false;
  bool checked = false;
  QString text;  // empty: keep the item's own text
};

// An object that may handle commands. The table-driven CommandTarget suits most; a class that
// decides otherwise overrides the two hooks.
class ICommandTarget {
 public:
  virtual ~ICommandTarget() = default;
  // Runs the command; false when this object does not handle it.
  virtual bool OnCommand(int id) = 0;
  // Fills the state; false when this object has no say about the command.
  virtual bool OnUpdateCommand(int id, CommandState& state) = 0;
  // Whether the object runs the command (it is then enabled unless an update handler says
  // otherwise).
  virtual bool HandlesCommand(int id) const = 0;
};

class CommandTarget : public ICommandTarget {
 public:
  using Handler = std::function<void(int id)>;
  using Updater = std::function<void(int id, CommandState& state)>;

  // Handles one command; the updater (optional) decides its enabled and checked state.
  void On(int id, std::function<void()> run, Updater update = {});
  // Handles a range of ids (first..last, both included), as a list of recent files does.
  void OnRange(int first, int last, Handler run, Updater update = {});
  // Only the state, for a command that another object of the chain runs.
  void OnUpdate(int id, Updater update);

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, CommandState& state) override;
  bool HandlesCommand(int id) const override;

 private:
  struct Entry {
    int first = 0;
    int last = 0;
    Handler run;
    Updater update;
  };
  const Entry* Find(int id, bool wantRun, bool wantUpdate) const;
  std::vector<Entry> m_entries;
};

// Several objects as one link of the chain, asked in their order as if each stood in the
// chain itself: the application's link when a framework's commands and a product's both serve.
class CommandTargetList : public ICommandTarget {
 public:
  explicit CommandTargetList(std::vector<ICommandTarget*> targets) : m_targets(std::move(targets)) {}
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, CommandState& state) override;
  bool HandlesCommand(int id) const override;

 private:
  std::vector<ICommandTarget*> m_targets;
};

class CommandRouter {
 public:
  void SetApplication(ICommandTarget* target) { m_application = target; }
  ICommandTarget* GetApplication() const { return m_application; }
  void SetMainFrame(ICommandTarget* target) { m_mainFrame = target; }
  // The active view with its document and child frame; any may be null (no document open).
  void SetActive(ICommandTarget* view, ICommandTarget* document, ICommandTarget* childFrame);
  void ClearActive() { SetActive(nullptr, nullptr, nullptr); }
  // Clears the active view, document and child frame when one of them is the target, which is
  // about to go: nothing may ask it afterwards.
  void ClearActiveWith(const ICommandTarget& target);

  // The chain in the order commands visit it (null links left out).
  std::vector<ICommandTarget*> Chain() const;

  // Runs the command on the first object that handles it; false when none does or when the
  // command is disabled at the moment.
  bool Execute(int id);
  // The command's state: the first object with an update handler decides; without one the
  // command is enabled exactly when some object runs it.
  CommandState Query(int id) const;

 private:
  ICommandTarget* m_view = nullptr;
  ICommandTarget* m_document = nullptr;
  ICommandTarget* m_childFrame = nullptr;
  ICommandTarget* m_mainFrame = nullptr;
  ICommandTarget* m_application = nullptr;
};

}  // namespace platform
