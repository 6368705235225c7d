// Reading an XML interchange file, without a database: the identity of its first item (what
// opening an item data file reads first) and the whole file, each with its time and the
// process's peak resident memory above what it held before (VmHWM, started again before each
// read), beside what the document estimated its node tree to take. The file is the program's
// own recipe element (tests/xml/data/recipe.xml of the source folder, the current folder or two
// above the executable's), or other elements, repeated to the size asked.
//
//   bench_xmlread [megabytes, 138 unless told] [memory bound of the whole read in MB, 2048]
//                 [shape of the elements: items (the default), attribute, empty, text]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "app/ItemDataFile.h"
#include "support/PrivateHome.h"
#include "support/ProcessMemory.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLDataNode.h"
#include "xml/XMLItemDataFile.h"

namespace {

// The file: elements of the shape repeated until the file holds the megabytes. "items": the
// recipe element of the test data; "attribute": elements of one short attribute; "empty":
// empty elements; "text": elements of one long text.
bool WriteFile(const QString& path, qint64 megabytes, const QByteArray& shape) {
  QByteArray element;
  if (shape == "items") {
    const QString name = QStringLiteral("tests/xml/data/recipe.xml");
    QFile sample(QFile::exists(name) ? name
                                     : QCoreApplication::applicationDirPath() + QStringLiteral("/../../") + name);
    if (!sample.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = sample.readAll();
    const qsizetype from = text.indexOf("<recipe "), to = text.lastIndexOf("</recipe>");
    if (from < 0 || to < 0) return false;
    element = text.mid(from, to + 9 - from) + '\n';
  } else if (shape == "attribute") {
    element = QByteArray("<a b=\"1\"/>").repeated(1000);
  } else if (shape == "empty") {
    element = QByteArray("<a/>").repeated(1000);
  } else if (shape == "text") {
    element = "<a>" + QByteArray("Knead the dough well. ").repeated(5000) + "</a>\n";
  } else {
    return false;
  }
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return false;
  out.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data program=\"vardolin\">\n");
  while (out.size() < megabytes * 1024 * 1024) out.write(element);
  out.write("</data>\n");
  return true;
}

struct Reading {
  bool ok = false;
  double seconds = 0.0;
  double peakMegabytes = 0.0;  // above the present before the read
};

template <class Read>
Reading Measure(Read read) {
  testsupport::StartPeakAgain();
  const double base = testsupport::StatusMegabytes("VmRSS");
  QElapsedTimer timer;
  timer.start();
  Reading r;
  r.ok = read();
  r.seconds = timer.nsecsElapsed() / 1e9;
  r.peakMegabytes = testsupport::StatusMegabytes("VmHWM") - base;
  return r;
}

// One read in this process, printed as its table row.
int RunOne(const QString& path, const QString& which, qint64 boundMegabytes) {
  const double fileMegabytes = QFile(path).size() / (1024.0 * 1024.0);
  QString error;
  qint64 estimate = -1;
  Reading r;
  if (which == QLatin1String("first")) {
    CXMLItemDataFile itemFile;
    ItemDataFileHead head;
    r = Measure([&] { return itemFile.ReadHead(path, head, error); });
  } else {
    CXMLDataDocument document;
    document.SetMaxTreeBytes(boundMegabytes * 1024 * 1024);
    r = Measure([&] {
      CXMLDataNode target(QStringLiteral("data"));
      const bool ok = document.Load(path, &target, {QStringLiteral("*")}, error);
      estimate = document.GetLastReadBytes();
      return ok;
    });
  }
  const QString name = (which == QLatin1String("first") ? QStringLiteral("first item") : QStringLiteral("whole file")) +
                       (r.ok ? QString() : QStringLiteral(": refused"));
  std::printf("%-24s %10.1f %10.2f %12.1f %14s\n", qPrintable(name), fileMegabytes, r.seconds, r.peakMegabytes,
              estimate < 0 ? "" : qPrintable(QString::number(estimate / (1024.0 * 1024.0), 'f', 1)));
  if (!r.ok) std::fprintf(stderr, "%s\n", qPrintable(error));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A home of the run's own, before anything reads the environment: nothing of the user's is
  // read or written (the program's per-user data folder among them).
  const testsupport::PrivateHome home;
  QCoreApplication app(argc, argv);
  // A read of its own (the file, the read, the bound): each in a process of its own, so that
  // what one read left to the allocator does not hide the other's peak.
  if (argc == 5 && QByteArray(argv[1]) == "--read")
    return RunOne(QString::fromLocal8Bit(argv[2]), QString::fromLatin1(argv[3]), QByteArray(argv[4]).toLongLong());
  const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 138;
  const qint64 boundMegabytes = argc > 2 ? QByteArray(argv[2]).toLongLong() : 2048;
  const QByteArray shape = argc > 3 ? QByteArray(argv[3]) : QByteArray("items");
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("items.tqx"));
  if (megabytes <= 0 || !WriteFile(path, megabytes, shape)) {
    std::fprintf(stderr, "cannot write the file\n");
    return 1;
  }
  std::printf("%-24s %10s %10s %12s %14s\n", "read", "file (MB)", "time (s)", "peak (MB)", "estimate (MB)");
  std::fflush(stdout);
  for (const char* which : {"first", "whole"}) {
    QProcess read;
    read.setProcessChannelMode(QProcess::ForwardedChannels);
    read.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--read"), path, QLatin1String(which), QString::number(boundMegabytes)});
    if (!read.waitForFinished(-1) || read.exitCode() != 0) return 1;
  }
  std::printf("bound of the whole read: %lld MB; peak: the process's peak resident memory above its size before\n",
              static_cast<long long>(boundMegabytes));
  return 0;
}
