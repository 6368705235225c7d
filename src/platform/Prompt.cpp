#include "platform/Prompt.h"

#include "platform/ServiceRegistry.h"

namespace platform {

namespace {

const char* IconWord(PromptIcon icon) {
  switch (icon) {
    case PromptIcon::Warning:
      return "Warning";
    case PromptIcon::Error:
      return "Error";
    case PromptIcon::Question:
      return "Question";
    case PromptIcon::Information:
      return "Information";
    case PromptIcon::None:
      break;
  }
  return "Message";
}

const char* AnswerWord(PromptAnswer a) {
  switch (a) {
    case PromptAnswer::Yes:
      return "Yes";
    case PromptAnswer::No:
      return "No";
    case PromptAnswer::Cancel:
      return "Cancel";
    case PromptAnswer::YesToAll:
      return "Yes to all";
    case PromptAnswer::NoToAll:
      return "No to all";
    case PromptAnswer::Ok:
      break;
  }
  return "OK";
}

HeadlessPromptService& DefaultPrompts() {
  static HeadlessPromptService service;
  return service;
}

IPromptService* g_prompts = nullptr;

}  // namespace

QString ClipLongLines(const QString& text) {
  if (text.size() <= kMaxMessageLine) return text;
  constexpr qsizetype kKept = 2000;
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines) {
    if (line.size() <= kMaxMessageLine) continue;
    // A cut never splits a character of two UTF-16 units.
    qsizetype head = kKept, tail = kKept;
    if (line.at(head - 1).isHighSurrogate()) --head;
    if (line.at(line.size() - tail).isLowSurrogate()) --tail;
    line = line.left(head) + QStringLiteral(" [... %1 characters left out ...] ").arg(line.size() - head - tail) +
           line.right(tail);
  }
  return lines.join(QLatin1Char('\n'));
}

QString HeadlessPromptService::Describe(const PromptRequest& request, const PromptReply& reply) {
  QString line = request.caption.isEmpty() ? QString::fromLatin1(IconWord(request.icon)) : request.caption;
  line += QStringLiteral(": ") + ClipLongLines(request.text);
  if (request.buttons != PromptButtons::Ok)
    line += QStringLiteral(" [answered ") + QLatin1String(AnswerWord(reply.answer)) + QLatin1Char(']');
  return line;
}

PromptReply HeadlessPromptService::Show(const PromptRequest& request) {
  PromptReply reply{request.safeAnswer, false};
  if (request.buttons == PromptButtons::Ok) reply.answer = PromptAnswer::Ok;
  if (!m_script.empty()) {
    reply = m_script.front();
    m_script.pop_front();
  }
  m_shown.push_back(request);
  const QString line = Describe(request, reply);
  if (m_sink) {
    m_sink(line);
  } else if (m_out) {
    const QByteArray bytes = line.toUtf8();
    std::fprintf(m_out, "%s\n", bytes.constData());
    std::fflush(m_out);
  }
  return reply;
}

IPromptService& Prompts() { return g_prompts ? *g_prompts : DefaultPrompts(); }

void SetPromptService(IPromptService* service) { g_prompts = service; }
VARDOLIN_REGISTER_SERVICE("prompt service", [] { return g_prompts != nullptr; });

ScopedPromptService::ScopedPromptService(IPromptService* service) : m_previous(g_prompts) { g_prompts = service; }
ScopedPromptService::~ScopedPromptService() { g_prompts = m_previous; }

void ShowMessage(const QString& text, PromptIcon icon, const QString& caption, int helpId) {
  PromptRequest r;
  r.text = text;
  r.caption = caption;
  r.icon = icon;
  r.helpId = helpId;
  Prompts().Show(r);
}

namespace {
PromptAnswer Ask(const QString& text, PromptAnswer safeAnswer, const QString& caption, PromptIcon icon,
                 PromptButtons buttons) {
  PromptRequest r;
  r.text = text;
  r.caption = caption;
  r.icon = icon;
  r.buttons = buttons;
  r.safeAnswer = safeAnswer;
  return Prompts().Show(r).answer;
}
}  // namespace

PromptAnswer AskYesNo(const QString& text, PromptAnswer safeAnswer, const QString& caption, PromptIcon icon) {
  return Ask(text, safeAnswer, caption, icon, PromptButtons::YesNo);
}

PromptAnswer AskYesNoCancel(const QString& text, PromptAnswer safeAnswer, const QString& caption, PromptIcon icon) {
  return Ask(text, safeAnswer, caption, icon, PromptButtons::YesNoCancel);
}

PromptReply ShowMessageOfferingStop(const QString& text, PromptIcon icon) {
  PromptRequest r;
  r.text = text;
  r.icon = icon;
  r.offerStopShowing = true;
  return Prompts().Show(r);
}

PromptReply AskYesNoOfferingStop(const QString& text, PromptAnswer safeAnswer) {
  PromptRequest r;
  r.text = text;
  r.icon = PromptIcon::Question;
  r.buttons = PromptButtons::YesNo;
  r.safeAnswer = safeAnswer;
  r.offerStopShowing = true;
  return Prompts().Show(r);
}

}  // namespace platform
