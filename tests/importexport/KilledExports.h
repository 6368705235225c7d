#pragma once
// What killed exports leave in the program's folder of unfinished exports, made the way the
// runs make it, for the tests of what later runs do with it.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include "importexport/ExportKeep.h"
#include "support/FileBytes.h"

// An appending run killed in its last step: its record and its stage (staged, the lines it was
// appending after lineEnd), and in the file the first reached bytes of them.
inline void LeaveKilledAppend(const QString& target, const QByteArray& lineEnd, const QByteArray& staged,
                              qint64 reached) {
  QFile f(target);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Append));
  const QString stage =
      importexport::UnfinishedExportsFolder() + importexport::ExportFileKey(f.handle()) + QStringLiteral("-killed.new");
  {
    QFile s(stage);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write(staged);
  }
  importexport::CAppendRecord record;
  bool unsettled = false;
  ASSERT_TRUE(record.Begin(f.handle(), target, unsettled));
  QString why;
  ASSERT_TRUE(record.Note(f.handle(), f.size(), lineEnd, stage, why)) << why.toStdString();
  f.write((lineEnd + staged).left(reached));
}  // killed: the record goes without End

// A run killed while it copied the new export (next) over the file in place, once it kept the
// file's previous bytes: the file is then left as it is (the test writes what the copy left).
inline void LeaveKilledCopy(const QString& target, const QByteArray& next) {
  const QString stage =
      importexport::UnfinishedExportsFolder() + importexport::ExportFileKey(target) + QStringLiteral("-killed.new");
  {
    QFile s(stage);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write(next);
  }
  QFile held(target);
  ASSERT_TRUE(held.open(QIODevice::ReadWrite));
  importexport::CKeptCopy killed;
  QString why;
  ASSERT_TRUE(killed.Begin(held.handle(), target, stage, why)) << why.toStdString();
}  // killed: neither ended nor put back
