/*
 * Feeds queued answers to the headless file choice service and checks the replies. A test queues
 * its answers first, then calls Choose, either directly or on what FileChoices() returns while the
 * service is installed. Each call uses up one answer; with none left, or with a null service
 * installed, the reply is a cancel.
 */
#include "platform/FileChoice.h"

#include <gtest/gtest.h>

#include "support/PrintQString.h"

namespace {

// Box A starts ticked, B clear and the single list row ticked, so an answer that names no states
// comes back as {true, false} and {true}.
platform::FileChoiceRequest TwoBoxRequest() {
  platform::FileChoiceRequest request;
  request.caption = QStringLiteral("Export");
  request.boxes = {{QStringLiteral("A"), true, 0}, {QStringLiteral("B"), false, 0}};
  request.listRows = {{QStringLiteral("row"), 7, true}};
  return request;
}

}  // namespace

TEST(HeadlessFileChoiceService, QueuedAnswersComeBackInOrderWithTheirBoxesThenItCancels) {
  platform::HeadlessFileChoiceService service;
  // Declared after service, so it is destroyed before the object it points to.
  platform::ScopedFileChoiceService installed(&service);
  service.QueueAnswer(QStringLiteral("/tmp/one.txt"), {false, true});
  service.QueueAnswer(QStringLiteral("/tmp/two.txt"));  // the request's own boxes
  service.QueueAnswer(platform::FileChoiceReply{QStringLiteral("/tmp/three.txt"), {{true, true}, {false}}});

  const platform::FileChoiceRequest request = TwoBoxRequest();
  const struct {
    QString path;
    std::vector<bool> boxes;
    std::vector<bool> ticks;
  } expected[] = {{"/tmp/one.txt", {false, true}, {true}},
                  {"/tmp/two.txt", {true, false}, {true}},
                  {"/tmp/three.txt", {true, true}, {false}},
                  {"", {}, {}}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.path.toStdString());
    const platform::FileChoiceReply reply = platform::FileChoices().Choose(request);
    EXPECT_EQ(reply.path, e.path);
    EXPECT_EQ(reply.Cancelled(), e.path.isEmpty());
    EXPECT_EQ(reply.state.boxes, e.boxes);
    EXPECT_EQ(reply.state.listTicks, e.ticks);
  }
  // The fourth call, which found the queue empty, is recorded too.
  ASSERT_EQ(service.Shown().size(), 4u);
  EXPECT_EQ(service.Shown()[0].caption, QStringLiteral("Export"));
}

TEST(HeadlessFileChoiceService, AnAnswerThatOKWouldRefuseIsACancel) {
  platform::HeadlessFileChoiceService service;
  platform::FileChoiceRequest request = TwoBoxRequest();
  // Accepts only with B ticked: {true, false} becomes a cancel but is still used up, so the next
  // call gets /tmp/taken.txt.
  request.canAccept = [](const platform::FileChoiceState& state) { return state.boxes[1]; };
  service.QueueAnswer(QStringLiteral("/tmp/refused.txt"), {true, false});
  service.QueueAnswer(QStringLiteral("/tmp/taken.txt"), {false, true});
  EXPECT_TRUE(service.Choose(request).Cancelled());
  EXPECT_EQ(service.Choose(request).path, QStringLiteral("/tmp/taken.txt"));
}

TEST(HeadlessFileChoiceService, TheDefaultServiceCancels) {
  platform::ScopedFileChoiceService installed(nullptr);
  EXPECT_TRUE(platform::FileChoices().Choose(TwoBoxRequest()).Cancelled());
}
