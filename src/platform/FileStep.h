#pragma once
// Opening, writing, flushing and committing a file with the system's reason for a failure. Qt
// reports a write that stopped part-way (the disk filled up, the file reached the size limit)
// without one, as "Unknown error"; the reason is then that of the failed system call, which is
// still in errno when the step returns.
#include <QFileDevice>
#include <QString>
#include <cerrno>
#include <cstring>

namespace platform {

// Runs step (a call on file that returns whether it succeeded); false with the reason in why.
template <class Step>
bool RunFileStep(const QFileDevice& file, Step step, QString& why) {
  errno = 0;
  if (step()) return true;
  const int error = errno;
  why = error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : file.errorString();
  return false;
}

}  // namespace platform
