/*
 * These tests drive the document base class through its flags, its save path and its ties to
 * views. FileDocument stands in for real storage: it logs each path it is asked to write and
 * succeeds or fails on demand. RecordingView attaches itself on construction and counts what the
 * document sends back. QuietPrompts collects the questions asked, so a test can queue an answer or
 * accept the default one. The save path prompt belongs to the class and not to one document, so a
 * test that installs it has to reset it.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "app/AppTestSupport.h"
#include "app/TARQDocument.h"

using platform::PromptAnswer;

namespace {
// A view that records what the document told it.
struct RecordingView : IDocumentView {
  // The default kind of 1 acts as a main view, while 0 acts as a secondary view whose frame may
  // close without a save prompt.
  explicit RecordingView(CTARQDocument* doc, int kind = 1) : document(doc), kind(kind) { document->AddView(this); }
  void OnDocumentUpdate(IDocumentView* sender, int hint) override { hints.push_back(hint); }
  void CloseDocumentFrame() override {
    ++closed;
    // Detaches first and then drops the pointer, so a second close would only raise the counter
    // and not touch a document that may be gone.
    if (document) document->RemoveView(this);
    document = nullptr;
  }
  int GetViewKind() const override { return kind; }
  void UpdateCaption() override { ++captions; }

  CTARQDocument* document;
  int kind;
  std::vector<int> hints;
  int closed = 0;
  int captions = 0;
};

// A document that keeps what it "wrote".
struct FileDocument : CTARQDocument {
  bool OnSaveDocument(const QString& path) override {
    // The path is logged before the result is known, so a failed write leaves an entry in the list
    // too.
    written << path;
    return writable;
  }
  QStringList written;
  bool writable = true;
};
}  // namespace

TEST(Document, ADocumentWithoutATypeOfItsOwnAnswersTheBaseValues) {
  CTARQDocument document;
  EXPECT_EQ(document.GetDocumentType(), 0);
  EXPECT_EQ(document.GetTypeName(), QStringLiteral("Undefined Type String"));
  EXPECT_TRUE(document.GetItemName().isEmpty());
  EXPECT_EQ(document.IsClosing() + document.IsNew() + document.IsFromDiskFile() + document.IsReadOnly(), 0);
  document.SetReadOnly(1);
  document.SetFromDiskFile(1);
  EXPECT_EQ(document.IsReadOnly(), 1);
  EXPECT_EQ(document.IsFromDiskFile(), 1);
}

TEST(Document, SaveOfANewDocumentAsksForAPathAndClearsTheFlags) {
  QuietPrompts prompts;
  FileDocument document;
  document.SetTitle(QStringLiteral("Untitled"));
  document.SetNew(1);
  document.SetModifiedFlag(true);

  // Without a path prompt (or with the prompt cancelled) nothing is written.
  EXPECT_FALSE(document.Save());
  QStringList proposed;
  CTARQDocument::SetSavePathPrompt([&](const QString& p) {
    proposed << p;
    return QStringLiteral("/tmp/run.vdp");
  });
  ASSERT_TRUE(document.Save());
  EXPECT_EQ(proposed, QStringList{QStringLiteral("Untitled")});
  EXPECT_EQ(document.written, QStringList{QStringLiteral("/tmp/run.vdp")});
  EXPECT_EQ(document.GetTitle(), QStringLiteral("run.vdp"));
  EXPECT_FALSE(document.IsModified());
  EXPECT_EQ(document.IsNew(), 0);

  // Once named, Save writes to the path without asking; a failed write keeps the changes.
  document.SetModifiedFlag(true);
  // The modified flag must survive the failure, or the unsaved changes would later be discarded
  // without a question. The count of proposals stays at 1 because the path now comes from the
  // first save.
  document.writable = false;
  EXPECT_FALSE(document.Save());
  EXPECT_EQ(proposed.size(), 1);
  EXPECT_TRUE(document.IsModified());
  // The installed lambda refers to the local list of proposals, so leaving it in the static prompt
  // would let a later test call into a dead variable.
  CTARQDocument::SetSavePathPrompt({});
}

TEST(Document, SaveModifiedAsksOnlyForAModifiedDocument) {
  QuietPrompts prompts;
  FileDocument document;
  document.SetPathName(QStringLiteral("/tmp/a.vdp"));
  EXPECT_TRUE(document.SaveModified());
  EXPECT_TRUE(prompts.Texts().isEmpty());

  document.SetModifiedFlag(true);
  EXPECT_FALSE(document.SaveModified());  // the safe answer is Cancel
  EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("Save changes to a.vdp?")});
  prompts.service.QueueAnswer(PromptAnswer::No);
  EXPECT_TRUE(document.SaveModified());
  EXPECT_TRUE(document.written.isEmpty());
  // The Yes answer leads to a write only because No left the document modified; had No cleared the
  // flag, SaveModified would return true with nothing written.
  prompts.service.QueueAnswer(PromptAnswer::Yes);
  EXPECT_TRUE(document.SaveModified());
  EXPECT_EQ(document.written, QStringList{QStringLiteral("/tmp/a.vdp")});
}

TEST(Document, ViewsHearOfChangesAndCloseWithTheDocument) {
  QuietPrompts prompts;
  CTARQDocument document;
  RecordingView main(&document), report(&document, 0);
  // The sender is skipped, as it already knows of its own change; the other view gets the hint
  // unaltered.
  document.UpdateAllViews(&main, 0x10000000);
  EXPECT_TRUE(main.hints.empty());
  EXPECT_EQ(report.hints, std::vector<int>{0x10000000});
  document.SetModifiedFlag(true);
  EXPECT_EQ(main.captions, 1);
  EXPECT_EQ(report.captions, 1);

  // A secondary view's frame closes alone; a main view's asks to save first.
  EXPECT_TRUE(document.CanCloseFrame(&report));
  // The document is still modified and no answer is queued, so the prompt falls back to Cancel and
  // the frame stays open.
  EXPECT_FALSE(document.CanCloseFrame(&main));
  EXPECT_EQ(prompts.Texts().size(), 1);

  CTARQDocument* closed = nullptr;
  document.SetClosedHandler([&](CTARQDocument* d) { closed = d; });
  // Each view removes itself from the document while being closed, so the closing pass has to cope
  // with a list that shrinks under it.
  document.OnCloseDocument();
  EXPECT_EQ(main.closed, 1);
  EXPECT_EQ(report.closed, 1);
  EXPECT_TRUE(document.GetViews().empty());
  EXPECT_EQ(closed, &document);
}

TEST(Document, ADocumentThatGoesClosesTheViewsStillOnIt) {
  auto document = std::make_unique<CTARQDocument>();
  RecordingView view(document.get());
  // The views are closed while the document is being destroyed, and they call RemoveView from
  // there, so the view list must still be alive at that point.
  document.reset();
  EXPECT_EQ(view.closed, 1);
  EXPECT_EQ(view.document, nullptr);
}
