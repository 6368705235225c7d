/*
 * Commands are looked up in two tiers: a router walks a chain of targets, and a table-driven
 * target walks its own entries. In both, order is priority and the first match ends the search.
 * Running a command first asks for its state over the same chain, so a disabled command reaches no
 * handler. The router keeps bare pointers, so a target must be taken out before it is destroyed.
 */
#include "platform/CommandRouter.h"

namespace platform {

void CommandTarget::On(int id, std::function<void()> run, Updater update) {
  m_entries.push_back({id, id, [run = std::move(run)](int) { run(); }, std::move(update)});
}

void CommandTarget::OnRange(int first, int last, Handler run, Updater update) {
  m_entries.push_back({first, last, std::move(run), std::move(update)});
}

void CommandTarget::OnUpdate(int id, Updater update) { m_entries.push_back({id, id, {}, std::move(update)}); }

const CommandTarget::Entry* CommandTarget::Find(int id, bool wantRun, bool wantUpdate) const {
  // Entries are tried in the order they were registered. One that lacks the wanted function is
  // passed over, so an update-only entry for id 5 does not hide a later entry that runs 5.
  for (const Entry& entry : m_entries) {
    if (id < entry.first || id > entry.last) continue;
    if (wantRun && !entry.run) continue;
    if (wantUpdate && !entry.update) continue;
    return &entry;
  }
  return nullptr;
}

bool CommandTarget::OnCommand(int id) {
  const Entry* entry = Find(id, true, false);
  if (!entry) return false;
  entry->run(id);
  return true;
}

bool CommandTarget::OnUpdateCommand(int id, CommandState& state) {
  const Entry* entry = Find(id, false, true);
  if (!entry) return false;
  // Set before the updater runs, so an updater that only sets the check mark leaves the command
  // enabled.
  state.enabled = true;
  entry->update(id, state);
  return true;
}

bool CommandTarget::HandlesCommand(int id) const { return Find(id, true, false) != nullptr; }

bool CommandTargetList::OnCommand(int id) {
  for (ICommandTarget* target : m_targets)
    if (target->OnCommand(id)) return true;
  return false;
}

bool CommandTargetList::OnUpdateCommand(int id, CommandState& state) {
  for (ICommandTarget* target : m_targets)
    if (target->OnUpdateCommand(id, state)) return true;
  return false;
}

bool CommandTargetList::HandlesCommand(int id) const {
  for (const ICommandTarget* target : m_targets)
    if (target->HandlesCommand(id)) return true;
  return false;
}

void CommandRouter::SetActive(ICommandTarget* view, ICommandTarget* document, ICommandTarget* childFrame) {
  m_view = view;
  m_document = document;
  m_childFrame = childFrame;
}

void CommandRouter::ClearActiveWith(const ICommandTarget& target) {
  // Targets are compared by address, and one match clears all three links; the main frame and
  // application stay.
  if (m_view == &target || m_document == &target || m_childFrame == &target) ClearActive();
}

std::vector<ICommandTarget*> CommandRouter::Chain() const {
  std::vector<ICommandTarget*> chain;
  for (ICommandTarget* target : {m_view, m_document, m_childFrame, m_mainFrame, m_application}) {
    if (target) chain.push_back(target);
  }
  return chain;
}

bool CommandRouter::Execute(int id) {
  // A command that shows disabled must not run through a key either.
  if (!Query(id).enabled) return false;
  for (ICommandTarget* target : Chain()) {
    if (target->OnCommand(id)) return true;
  }
  return false;
}

CommandState CommandRouter::Query(int id) const {
  const std::vector<ICommandTarget*> chain = Chain();
  for (ICommandTarget* target : chain) {
    // Each target gets a fresh state, so nothing written by one that then declines carries over.
    CommandState state;
    if (target->OnUpdateCommand(id, state)) return state;
  }
  CommandState state;
  for (ICommandTarget* target : chain) {
    if (target->HandlesCommand(id)) {
      state.enabled = true;
      break;
    }
  }
  return state;
}

}  // namespace platform
