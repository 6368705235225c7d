#pragma once
// A program of the build (src/main/) run as a user runs it, in a process of its own: its exit
// status and what it printed. A program that has not ended after two minutes is killed, and
// the test fails.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

#include "support/EventWait.h"
#include "support/TestPaths.h"

namespace testsupport {

struct ProgramRun {
  int exitCode = -1;  // -1 when it crashed or was killed
  QString output;     // standard output, and standard error too where they were merged
  QString errors;     // standard error where it was kept apart
  // The lines of standard error that are not empty.
  QStringList ErrorLines() const { return errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

// childSetUp, when given, runs in the child before the program starts (QProcess's child process
// modifier: only calls that are safe after a fork).
inline ProgramRun RunProgram(const QString& program, const QStringList& arguments,
                             const QProcessEnvironment& environment, bool merged = true,
                             const QString& folder = QString(), const std::function<void()>& childSetUp = {}) {
  QProcess process;
  process.setProcessEnvironment(environment);
  if (childSetUp) process.setChildProcessModifier(childSetUp);
  if (merged) process.setProcessChannelMode(QProcess::MergedChannels);
  if (!folder.isEmpty()) process.setWorkingDirectory(folder);
  process.start(BuildPath(QStringLiteral("src/main/") + program), arguments);
  ProgramRun run;
  if (!process.waitForFinished(testsupport::kEventWaitMs)) {
    process.kill();
    process.waitForFinished();
    ADD_FAILURE() << program.toStdString() << " did not finish";
    return run;
  }
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
  run.errors = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

}  // namespace testsupport
