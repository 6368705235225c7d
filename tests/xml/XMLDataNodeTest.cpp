#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/FileSizeLimit.h"
#include "support/PrintQString.h"
#include "support/ProcessMemory.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLDataNode.h"
#include "xml/XMLDates.h"

namespace {

QByteArray Xml(const char* body) { return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + body; }

}  // namespace

TEST(XMLDataNode, AttributesAreKeptInByteOrderAndTheLastValueWins) {
  CXMLDataNode node(QStringLiteral("item"));
  node.SetAttribute(QStringLiteral("b"), QStringLiteral("1"));
  node.SetAttribute(QStringLiteral("a"), QStringLiteral("2"));
  node.SetAttribute(QStringLiteral("Z"), QStringLiteral("3"));
  node.SetAttribute(QStringLiteral("a"), QStringLiteral("4"));
  EXPECT_EQ(node.GetAttributeNames(), (QStringList{"Z", "a", "b"}));
  EXPECT_EQ(node.GetFirstAttributeName(), QStringLiteral("Z"));
  EXPECT_EQ(node.GetNextAttributeName(), QStringLiteral("a"));
  EXPECT_EQ(node.GetNextAttributeName(), QStringLiteral("b"));
  EXPECT_EQ(node.GetNextAttributeName(), QString());
  EXPECT_EQ(node.GetAttribute(QStringLiteral("a")), QStringLiteral("4"));
  EXPECT_EQ(CXMLDataDocument::GetXML(node), Xml("<item Z=\"3\" a=\"4\" b=\"1\"/>\n"));
}

TEST(XMLDataNode, TypedValuesAreWrittenInTheCLocale) {
  CXMLDataNode node(QStringLiteral("n"));
  node.SetAttribute(QStringLiteral("real"), 85.0);
  node.SetAttribute(QStringLiteral("neg"), -1.0);
  node.SetAttribute(QStringLiteral("int"), -7);
  node.SetAttribute(QStringLiteral("flag"), true);
  node.SetAttribute(QStringLiteral("text"), "plain");
  SYSTEMTIME date;
  date.wYear = 2024;
  date.wMonth = 3;
  date.wDay = 5;
  node.SetAttribute(QStringLiteral("date"), date);
  EXPECT_EQ(node.GetAttribute(QStringLiteral("real")), QStringLiteral("85.000000"));
  EXPECT_EQ(node.GetAttribute(QStringLiteral("neg")), QStringLiteral("-1.000000"));
  EXPECT_EQ(node.GetAttribute(QStringLiteral("int")), QStringLiteral("-7"));
  EXPECT_EQ(node.GetAttribute(QStringLiteral("flag")), QStringLiteral("true"));
  EXPECT_EQ(node.GetAttribute(QStringLiteral("text")), QStringLiteral("plain"));
  EXPECT_EQ(node.GetAttribute(QStringLiteral("date")), QStringLiteral("03/05/2024"));
}

TEST(XMLDataNode, TypedReadsFollowTheAbsentAndDefaultRules) {
  CXMLDataNode node(QStringLiteral("n"));
  node.SetAttribute(QStringLiteral("empty"), QString());
  node.SetAttribute(QStringLiteral("abc"), QStringLiteral("abc"));
  node.SetAttribute(QStringLiteral("lead"), QStringLiteral("12xy"));
  node.SetAttribute(QStringLiteral("upper"), QStringLiteral("TRUE"));
  node.SetAttribute(QStringLiteral("one"), QStringLiteral("1"));
  node.SetAttribute(QStringLiteral("date"), QStringLiteral("12/31/2005"));
  node.SetAttribute(QStringLiteral("badDate"), QStringLiteral("13/45/2005"));
  int i = 99;
  EXPECT_FALSE(node.GetAttribute(QStringLiteral("empty"), i));
  EXPECT_FALSE(node.GetAttribute(QStringLiteral("missing"), i));
  EXPECT_EQ(i, 99);
  // A number or a flag that is none is not read (the value stays) and is noted for the reader to
  // say; 0, 12 and false were taken for them without a word.
  EXPECT_FALSE(node.GetAttribute(QStringLiteral("abc"), i));
  EXPECT_FALSE(node.GetAttribute(QStringLiteral("lead"), i));
  EXPECT_EQ(i, 99);
  double d = 5.0;
  EXPECT_FALSE(node.GetAttribute(QStringLiteral("abc"), d));
  EXPECT_EQ(d, 5.0);
  bool b = false;
  EXPECT_TRUE(node.GetAttribute(QStringLiteral("upper"), b));
  EXPECT_TRUE(b);
  b = false;
  EXPECT_TRUE(node.GetAttribute(QStringLiteral("one"), b));
  EXPECT_TRUE(b);
  EXPECT_FALSE(node.GetAttribute(QStringLiteral("abc"), b));
  EXPECT_TRUE(b);
  CXMLDataNode* child = node.AddChild(QStringLiteral("c"));
  child->SetAttribute(QStringLiteral("weight"), QStringLiteral("1,000"));
  EXPECT_FALSE(child->GetAttribute(QStringLiteral("weight"), d));
  EXPECT_FALSE(child->GetAttribute(QStringLiteral("weight"), d));  // noted once
  const std::vector<CXMLDataNode::UnreadAttribute> unread = node.TakeUnreadAttributes();
  using Kind = CXMLDataNode::UnreadAttribute::Kind;
  ASSERT_EQ(unread.size(), 5u);
  EXPECT_EQ(unread[0].element + unread[0].name + unread[0].text, QStringLiteral("nabcabc"));
  EXPECT_EQ(unread[0].kind, Kind::WholeNumber);
  EXPECT_EQ(unread[1].element + unread[1].name + unread[1].text, QStringLiteral("nlead12xy"));
  EXPECT_EQ(unread[1].kind, Kind::WholeNumber);
  EXPECT_EQ(unread[2].kind, Kind::Number);
  EXPECT_EQ(unread[3].kind, Kind::Flag);
  EXPECT_EQ(unread[4].element + unread[4].name + unread[4].text, QStringLiteral("cweight1,000"));
  EXPECT_EQ(unread[4].kind, Kind::Number);
  EXPECT_TRUE(node.TakeUnreadAttributes().empty());
  SYSTEMTIME date;
  EXPECT_TRUE(node.GetAttribute(QStringLiteral("date"), date));
  EXPECT_EQ(date.wYear, 2005);
  EXPECT_EQ(date.wMonth, 12);
  EXPECT_EQ(date.wDay, 31);
  EXPECT_FALSE(node.GetAttribute(QStringLiteral("badDate"), date));
  EXPECT_EQ(date.wDay, 31);
}

TEST(XMLDataNode, FindCursorKeepsItsTagAndCountingDoesNotDisturbIt) {
  CXMLDataNode node(QStringLiteral("data"));
  node.AddChild(QStringLiteral("a"))->SetText(QStringLiteral("1"));
  node.AddChild(QStringLiteral("b"));
  node.AddChild(QStringLiteral("a"))->SetText(QStringLiteral("2"));
  ASSERT_NE(node.FindFirstChild(QStringLiteral("a")), nullptr);
  EXPECT_EQ(node.CountChildren(QStringLiteral("a")), 2);
  EXPECT_EQ(node.FindNextChild(QStringLiteral("b")), nullptr);
  CXMLDataNode* second = node.FindNextChild(QStringLiteral("a"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetText(), QStringLiteral("2"));
  EXPECT_EQ(node.FindNextChild(QStringLiteral("a")), nullptr);
}

TEST(XMLDataNode, CopyFromIsDeepAndLeavesTheCDataFlag) {
  CXMLDataNode source(QStringLiteral("recipe"));
  source.SetCData(true);
  source.SetAttribute(QStringLiteral("k"), 1);
  source.AddChild(QStringLiteral("memo"))->SetText(QStringLiteral("x"));
  CXMLDataNode copy(QStringLiteral("old"));
  copy.SetAttribute(QStringLiteral("gone"), 2);
  copy.AddChild(QStringLiteral("gone"));
  copy.CopyFrom(source);
  source.GetChildAt(0)->SetText(QStringLiteral("changed"));
  EXPECT_EQ(copy.GetName(), QStringLiteral("recipe"));
  EXPECT_FALSE(copy.GetCData());
  EXPECT_EQ(copy.GetAttributeNames(), QStringList{"k"});
  ASSERT_EQ(copy.GetChildCount(), 1);
  EXPECT_EQ(copy.GetChildAt(0)->GetText(), QStringLiteral("x"));
}

TEST(XMLDataDocument, CDataIsWrittenOnlyForTextAndReadWithCarriageReturns) {
  CXMLDataNode root(QStringLiteral("data"));
  CXMLDataNode* empty = root.AddChild(QStringLiteral("memo"));
  empty->SetCData(true);
  CXMLDataNode* memo = root.AddChild(QStringLiteral("memo"));
  memo->SetCData(true);
  memo->SetText(QStringLiteral("a\r\nb <c> ]]> d"));
  CXMLDataNode* plain = root.AddChild(QStringLiteral("plain"));
  plain->SetText(QStringLiteral("x & y"));
  const QByteArray xml = CXMLDataDocument::GetXML(root);
  EXPECT_TRUE(xml.contains("<memo/>")) << xml.toStdString();
  EXPECT_TRUE(xml.contains("<![CDATA[a")) << xml.toStdString();

  CXMLDataNode target(QStringLiteral("target"));
  QString error;
  ASSERT_TRUE(CXMLDataDocument().LoadBytes(xml, &target, {QStringLiteral("*")}, error)) << error.toStdString();
  ASSERT_EQ(target.GetChildCount(), 3);
  EXPECT_EQ(target.GetChildAt(0)->GetText(), QString());
  EXPECT_EQ(target.GetChildAt(1)->GetText(), QStringLiteral("a\r\nb <c> ]]> d"));
  EXPECT_EQ(target.GetChildAt(2)->GetText(), QStringLiteral("x & y"));

  CXMLDataNode bare(QStringLiteral("target"));
  ASSERT_TRUE(CXMLDataDocument().LoadBytes(Xml("<data><t>a\nb</t><c><![CDATA[a\nb]]></c></data>"), &bare,
                                           {QStringLiteral("*")}, error));
  EXPECT_EQ(bare.GetChildAt(0)->GetText(), QStringLiteral("a\nb"));
  EXPECT_EQ(bare.GetChildAt(1)->GetText(), QStringLiteral("a\r\nb"));
}

TEST(XMLDataDocument, SelectionsCopyTopLevelOrEveryNamedElement) {
  const QByteArray xml =
      Xml("<data a=\"1\"><recipe n=\"outer\"><recipe n=\"inner\"/></recipe><ingredient/>"
          "<x><recipe n=\"deep\"/></x></data>");
  CXMLDataNode target(QStringLiteral("data"));
  target.AddChild(QStringLiteral("kept"));
  QString error;
  ASSERT_TRUE(CXMLDataDocument().LoadBytes(xml, &target, {QStringLiteral("//recipe"), QStringLiteral("*")}, error));
  QStringList seen;
  for (int i = 0; i < target.GetChildCount(); ++i)
    seen << target.GetChildAt(i)->GetName() + QLatin1Char(':') +
                target.GetChildAt(i)->GetAttribute(QStringLiteral("n"));
  EXPECT_EQ(seen,
            (QStringList{"kept:", "recipe:outer", "recipe:inner", "recipe:deep", "recipe:outer", "ingredient:", "x:"}));
  EXPECT_EQ(target.GetChildAt(1)->GetChildCount(), 1);
}

TEST(XMLDataDocument, UnsafeOrBrokenFilesAreRefusedWithLineAndColumn) {
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* says;
  };
  const Case cases[] = {
      {"not well-formed", Xml("<data>\n  <a></b>\n</data>"), "Line : 3; Char : 9"},
      {"truncated", Xml("<data><a>"), "Data Document Load Error"},
      {"empty", QByteArray(), "Data Document Load Error"},
      {"internal entity", Xml("<!DOCTYPE d [<!ENTITY x \"xx\">]><data>&x;</data>"), "document type declaration"},
      {"external entity", Xml("<!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><data>&x;</data>"),
       "document type declaration"},
      {"undeclared entity", Xml("<data>&x;</data>"), "Line : 2"},
      {"too deep", Xml("") + QByteArray("<a>").repeated(CXMLDataDocument::kMaxDepth + 1), "nested deeper"},
  };
  for (const Case& c : cases) {
    CXMLDataNode target(QStringLiteral("data"));
    target.AddChild(QStringLiteral("kept"));
    QString error = QStringLiteral("before. ");
    EXPECT_FALSE(CXMLDataDocument().LoadBytes(c.bytes, &target, {QStringLiteral("*")}, error)) << c.name;
    EXPECT_TRUE(error.startsWith(QStringLiteral("before. Data Document Load Error:\n")))
        << c.name << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String(c.says))) << c.name << ": " << error.toStdString();
    EXPECT_EQ(target.GetChildCount(), 1) << c.name;
  }
}

namespace {

// An element of the given number of attributes, each quoted with q.
QByteArray Crowded(int attributes, char q = '"') {
  QByteArray tag("<item");
  for (int i = 0; i < attributes; ++i) tag += " a" + QByteArray::number(i) + "=" + q + "v>" + q;
  return tag + "/>";
}

// The markup in a document where it begins a little before the first megabyte of the file ends,
// on the fourth line, at its third character.
QByteArray AcrossAPiece(const QByteArray& markup) {
  QByteArray bytes = Xml("<data>\n") + QByteArray(1024 * 1024 - 100, ' ') + "\n  ";
  return bytes + markup + "</data>";
}

// Elements of the name nested in one another, each holding a little.
QByteArray Nested(const char* name, int depth) {
  QByteArray open, close;
  for (int i = 0; i < depth; ++i) {
    open += QByteArray("<") + name + " n=\"" + QByteArray::number(i) + "\"><Yield quantity=\"1\"/>";
    close += QByteArray("</") + name + ">";
  }
  return "<data>" + open + close + "</data>";
}

}  // namespace

// The parser compares every attribute of an element with every other, and a selection copies a
// nested element once more for each element of the name around it: 100,000 attributes or a few
// hundred nested recipes took a minute or a gigabyte. Both are refused before that work.
TEST(XMLDataDocument, AttributeCountsAndNestedSelectionsAreBounded) {
  const int most = CXMLDataDocument::kMaxAttributes;
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* query;
    const char* says;  // null: loads
  };
  const Case cases[] = {
      {"the most attributes", Xml("<data>") + Crowded(most) + "</data>", "*", nullptr},
      {"quotes outside tags",
       Xml("<data><!-- \"\" --><?pi \"\"?><![CDATA[\"\"]]>\"\"") + Crowded(most, '\'') + "</data>", "*", nullptr},
      {"one attribute too many", Xml("<data>\n  ") + Crowded(most + 1) + "</data>", "*",
       "Line : 3; Char : 3\nError Description = An element has more than 1000 attributes."},
      {"100,000 attributes", Xml("<data>") + Crowded(100000) + "</data>", "*", "more than 1000 attributes"},
      // The file is read a megabyte at a time: a tag, comment or CDATA section across the end of
      // a piece is counted whole, and its line and column are the file's.
      {"the most attributes across a piece's end", AcrossAPiece(Crowded(most)), "*", nullptr},
      {"one too many across a piece's end", AcrossAPiece(Crowded(most + 1)), "*",
       "Line : 4; Char : 3\nError Description = An element has more than 1000 attributes."},
      {"quotes in markup across a piece's end",
       AcrossAPiece("<!-- " + QByteArray(2000, '"') + " --><![CDATA[" + QByteArray(2000, '"') + "]]>" +
                    Crowded(most, '\'')),
       "*", nullptr},
      {"two recipes in one another", Xml("") + Nested("recipe", 2), "//recipe", nullptr},
      {"recipes deep in one another", Xml("") + Nested("recipe", 200), "//recipe",
       "The recipe elements lie so deep inside one another"},
      {"other elements deep in one another", Xml("") + Nested("group", 200), "//recipe", nullptr},
  };
  for (const Case& c : cases) {
    CXMLDataNode target(QStringLiteral("data"));
    QString error;
    const bool loaded = CXMLDataDocument().LoadBytes(c.bytes, &target, {QLatin1String(c.query)}, error);
    EXPECT_EQ(loaded, c.says == nullptr) << c.name << ": " << error.toStdString();
    if (c.says) {
      EXPECT_TRUE(error.contains(QLatin1String(c.says))) << c.name << ": " << error.toStdString();
      EXPECT_EQ(target.GetChildCount(), 0) << c.name;
    }
  }
}

namespace {

// The most memory the process has held, in megabytes.
long PeakMegabytes() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

}  // namespace

// A file of small elements takes many times its size as a node tree (240 MB, below the file
// bound, took 8 GB and ended in std::bad_alloc). The read stops once the tree would pass the
// document's memory bound, before it holds it; here a bound of 16 MB and a file of 8 MB that
// would take some 400 MB.
TEST(XMLDataDocument, AFileWhoseTreeWouldPassTheMemoryBoundIsRefusedWhileItIsRead) {
  constexpr qint64 bound = 16 * 1024 * 1024;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("small-elements.xml"));
  {
    QByteArray bytes = Xml("<data>");
    bytes.reserve(8 * 1024 * 1024 + 100);
    while (bytes.size() < 8 * 1024 * 1024) bytes += "<a b=\"1\"/>";
    bytes += "</data>";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  const long before = PeakMegabytes();
  CXMLDataDocument document;
  document.SetMaxTreeBytes(bound);
  CXMLDataNode target(QStringLiteral("data"));
  QString error;
  EXPECT_FALSE(document.Load(path, &target, {QStringLiteral("*")}, error));
  EXPECT_TRUE(
      error.contains(QStringLiteral("The file holds more than can be read into memory: its elements would "
                                    "take more than 16 MB.")))
      << error.toStdString();
  EXPECT_EQ(target.GetChildCount(), 0);
  // The file, the reader's buffers and the tree up to the bound, with room for a sanitizer's
  // allocator.
  EXPECT_LT(PeakMegabytes() - before, 200);
}

// A selection whose elements lie inside one another is copied: the copies count against the
// bound with the document.
TEST(XMLDataDocument, CopiesOfASelectionCountAgainstTheMemoryBound) {
  QByteArray bytes = Xml("<data>");
  for (int i = 0; i < 2000; ++i)
    bytes += "<recipe n=\"" + QByteArray::number(i) + "\"><Yield quantity=\"1\"/></recipe>";
  bytes += "</data>";
  // The smallest bound of a power of two that the document takes, read once.
  qint64 bound = 64 * 1024;
  for (;; bound *= 2) {
    CXMLDataDocument document;
    document.SetMaxTreeBytes(bound);
    CXMLDataNode target(QStringLiteral("data"));
    QString error;
    if (document.LoadBytes(bytes, &target, {QStringLiteral("*")}, error)) break;
    ASSERT_LT(bound, 1LL << 30) << error.toStdString();
  }
  CXMLDataDocument document;
  document.SetMaxTreeBytes(bound);
  CXMLDataNode target(QStringLiteral("data"));
  QString error;
  // Each recipe selected twice: taken out once, it has to be copied.
  EXPECT_FALSE(document.LoadBytes(bytes, &target, {QStringLiteral("*"), QStringLiteral("//recipe")}, error));
  EXPECT_TRUE(error.contains(QStringLiteral("can be read into memory"))) << error.toStdString();
  EXPECT_EQ(target.GetChildCount(), 0);
  document.SetMaxTreeBytes(4 * bound);
  EXPECT_TRUE(document.LoadBytes(bytes, &target, {QStringLiteral("*"), QStringLiteral("//recipe")}, error));
  EXPECT_EQ(target.GetChildCount(), 4000);
}

// A read that ends with the first item reads the file no further: what follows is neither read
// nor judged, however large or broken.
TEST(XMLDataDocument, AReadThatStopsAfterAnElementLeavesTheRestOfTheFileUnread) {
  const QByteArray head =
      Xml("<data program=\"x\">\n <nutrientNode><nutrient nutrientKey=\"2000001\"/></nutrientNode>\n"
          " <Recipe primaryKey=\"2000123\"><Yield yieldKey=\"1\"/></Recipe>\n");
  const struct {
    const char* name;
    QByteArray rest;
  } tails[] = {
      {"well-formed", " <ingredient primaryKey=\"2000124\"/>\n</data>\n"},
      {"broken", " <ingredient primaryKey=\"2000124\"></data>"},
      {"cut off", " <ingredient primary"},
      {"crowded", Crowded(CXMLDataDocument::kMaxAttributes + 1)},
      {"none", ""},
  };
  for (const auto& tail : tails) {
    CXMLDataDocument document;
    document.SetStopAfter({QStringLiteral("ingredient"), QStringLiteral("recipe")});
    CXMLDataNode target(QStringLiteral("data"));
    QString error;
    ASSERT_TRUE(document.LoadBytes(head + tail.rest, &target, {QStringLiteral("*")}, error))
        << tail.name << ": " << error.toStdString();
    ASSERT_EQ(target.GetChildCount(), 2) << tail.name;
    EXPECT_EQ(target.GetChildAt(0)->GetName(), QStringLiteral("nutrientNode"));
    EXPECT_EQ(target.GetChildAt(1)->GetAttribute(QStringLiteral("primaryKey")), QStringLiteral("2000123"));
    EXPECT_EQ(target.GetChildAt(1)->GetChildCount(), 1);
  }
  // Without a stop, the whole file is read and judged.
  CXMLDataNode target(QStringLiteral("data"));
  QString error;
  EXPECT_FALSE(CXMLDataDocument().LoadBytes(head + tails[1].rest, &target, {QStringLiteral("*")}, error));
  // A file without such an element is read whole.
  CXMLDataDocument document;
  document.SetStopAfter({QStringLiteral("person")});
  EXPECT_TRUE(document.LoadBytes(head + tails[0].rest, &target, {QStringLiteral("*")}, error)) << error.toStdString();
  EXPECT_EQ(target.GetChildCount(), 3);
}

// The memory bound holds a read to its estimate, so the estimate must not be below what a read
// takes: the bytes of the file and their text are never held whole (a read of 138 MB of items
// peaked at 1.7 GB against an estimate of 1.2 GB), and neither a node nor a text costs more
// than the estimate gives it. Each kind of file is read whole in memory of a few hundred MB.
TEST(XMLDataDocument, AReadTakesNoMoreMemoryThanItsEstimate) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator takes more than the program's";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the sanitizer's allocator takes more than the program's";
#endif
#endif
  QTemporaryDir dir;
  const struct {
    const char* name;
    qint64 megabytes;  // for about 150 MB of tree
    QByteArray element;
  } kinds[] = {
      {"items", 12,
       "<recipe description=\"Bread\" primaryKey=\"2000202\" createDate=\"04/02/2023\" supplier=\"(none)\">"
       "<memo><![CDATA[Family recipe.\nBake on the middle rack.]]></memo><Yield cookedYield=\"100.000000\" "
       "yieldKey=\"1\"><measure gramWeight=\"-1.000000\" measureKey=\"31\" quantity=\"4.000000\"/></Yield>"
       "<nutrientData nutrientId=\"0\" value=\"364.000000\"/></recipe>\n"},
      {"one short attribute", 3, QByteArray("<a b=\"1\"/>").repeated(100)},
      {"text", 70, "<a>" + QByteArray("Knead the dough well. ").repeated(5000) + "</a>\n"},
  };
  for (const auto& kind : kinds) {
    const QString path = dir.filePath(QStringLiteral("file.xml"));
    {
      QFile out(path);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(Xml("<data>\n"));
      while (out.size() < kind.megabytes * 1024 * 1024) out.write(kind.element);
      out.write("</data>\n");
    }
    if (!testsupport::StartPeakAgain()) GTEST_SKIP() << "the system does not start the peak again";
    const qint64 before = testsupport::StatusBytes("VmRSS");
    CXMLDataDocument document;
    CXMLDataNode target(QStringLiteral("data"));
    QString error;
    ASSERT_TRUE(document.Load(path, &target, {QStringLiteral("*")}, error)) << error.toStdString();
    const qint64 peak = testsupport::StatusBytes("VmHWM") - before;
    EXPECT_GT(document.GetLastReadBytes(), 100LL * 1024 * 1024) << kind.name;
    // A few megabytes beside the read are the process's own (its allocator's).
    EXPECT_LE(peak, document.GetLastReadBytes() + 4 * 1024 * 1024) << kind.name;
  }
}

TEST(XMLDataDocument, SavesAndLoadsAFile) {
  QTemporaryDir dir;
  CXMLDataNode root(QStringLiteral("data"));
  root.SetAttribute(QStringLiteral("program"), "vardolin");
  root.AddChild(QStringLiteral("ingredient"))->SetAttribute(QStringLiteral("description"), QStringLiteral("Äpfel"));
  QString error;
  const QString path = dir.filePath(QStringLiteral("out.xml"));
  ASSERT_TRUE(CXMLDataDocument().Save(root, path, error)) << error.toStdString();
  CXMLDataNode target(QStringLiteral("data"));
  ASSERT_TRUE(CXMLDataDocument().Load(path, &target, {QStringLiteral("*")}, error)) << error.toStdString();
  ASSERT_EQ(target.GetChildCount(), 1);
  EXPECT_EQ(target.GetChildAt(0)->GetAttribute(QStringLiteral("description")), QStringLiteral("Äpfel"));
  EXPECT_FALSE(CXMLDataDocument().Save(root, dir.filePath(QStringLiteral("no/such/folder/x.xml")), error));
  EXPECT_FALSE(CXMLDataDocument().Load(dir.filePath(QStringLiteral("missing.xml")), &target, {"*"}, error));

  // A write that stops part-way (here at the file-size limit) gives the system's reason, and the
  // file written before stays.
  const QByteArray before = [&] {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  root.GetChildAt(0)->SetAttribute(QStringLiteral("memo"), QString(100000, QLatin1Char('m')));
  error.clear();
  {
    testsupport::ScopedFileSizeLimit limit(4096);
    EXPECT_FALSE(CXMLDataDocument().Save(root, path, error));
  }
  EXPECT_TRUE(error.endsWith(QStringLiteral(": File too large\n"))) << error.toStdString();
  QFile after(path);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), before);
}

TEST(XMLDates, LocalDatesReadBackAsTheSameCalendarDay) {
  SYSTEMTIME utc;
  ASSERT_TRUE(ParseItemDate(QStringLiteral("03/01/2024"), utc));
  EXPECT_EQ(FormatItemDate(utc), QStringLiteral("03/01/2024"));
  EXPECT_FALSE(ParseItemDate(QStringLiteral("soon"), utc));
}
