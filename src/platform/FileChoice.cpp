/*
 * Passes file-choice requests to the installed service, or to a scripted headless one while the
 * global pointer is null. The request's starting state fills in whatever a queued reply leaves
 * out, before the request's own acceptance test is applied to it. Installed services are not owned
 * here.
 */
#include "platform/FileChoice.h"

#include "platform/ServiceRegistry.h"

namespace platform {

namespace {

IFileChoiceService* g_fileChoices = nullptr;

HeadlessFileChoiceService& DefaultFileChoices() {
  static HeadlessFileChoiceService service;
  return service;
}

}  // namespace

FileChoiceState FileChoiceRequest::InitialState() const {
  FileChoiceState state;
  for (const FileChoiceBox& box : boxes) state.boxes.push_back(box.checked);
  for (const FileChoiceListRow& row : listRows) state.listTicks.push_back(row.checked);
  return state;
}

FileChoiceRequest FileChoiceRequest::Save(const QString& caption, const QString& fileName, const QString& filter,
                                          const QString& defaultExtension) {
  FileChoiceRequest request;
  request.save = true;
  request.caption = caption;
  request.fileName = fileName;
  request.filter = filter;
  request.defaultExtension = defaultExtension;
  return request;
}

FileChoiceReply HeadlessFileChoiceService::Choose(const FileChoiceRequest& request) {
  // Recorded before the queue is looked at, so requests that end in a cancel are kept too.
  m_shown.push_back(request);
  if (m_script.empty()) return {};
  FileChoiceReply reply = m_script.front();
  m_script.pop_front();
  const FileChoiceState initial = request.InitialState();
  // Sizes decide, separately for boxes and ticks: a reply with 2 boxes for a request with 3 takes
  // all 3 from the request.
  if (reply.state.boxes.size() != initial.boxes.size()) reply.state.boxes = initial.boxes;
  if (reply.state.listTicks.size() != initial.listTicks.size()) reply.state.listTicks = initial.listTicks;
  // The reply has already left the queue, so a refused one is used up.
  if (request.canAccept && !request.canAccept(reply.state)) return {};
  return reply;
}

IFileChoiceService& FileChoices() { return g_fileChoices ? *g_fileChoices : DefaultFileChoices(); }

void SetFileChoiceService(IFileChoiceService* service) { g_fileChoices = service; }
// Tests the raw pointer, because FileChoices() falls back to the headless service and could not
// show that none is installed.
VARDOLIN_REGISTER_SERVICE("file choice service", [] { return g_fileChoices != nullptr; });

ScopedFileChoiceService::ScopedFileChoiceService(IFileChoiceService* service) : m_previous(g_fileChoices) {
  g_fileChoices = service;
}

ScopedFileChoiceService::~ScopedFileChoiceService() { g_fileChoices = m_previous; }

}  // namespace platform
