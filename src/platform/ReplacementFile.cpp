#include "platform/ReplacementFile.h"

#include "platform/FileStep.h"
#include "platform/WritePath.h"

namespace platform {

ReplacementFile::ReplacementFile(const QString& path) : m_file(path) {}

ReplacementFile::~ReplacementFile() { Discard(); }

bool ReplacementFile::Begin(QString& why) {
  m_failure.clear();
  // Replaced where the path leads without another user's link on the way (WritePath.h).
  QString target;
  if (!ResolveWritePath(m_file.fileName(), target, why)) return false;
  m_file.setFileName(target);
  if (!RunFileStep(m_file, [&] { return m_file.open(QIODevice::WriteOnly); }, why)) return false;
  if (!QIODevice::open(QIODevice::WriteOnly)) {
    why = errorString();
    Discard();
    return false;
  }
  return true;
}

void ReplacementFile::Fail(const QString& why) {
  if (m_failure.isEmpty()) m_failure = why.isEmpty() ? QStringLiteral("Unknown write error.") : why.left(4096);
}

qint64 ReplacementFile::readData(char*, qint64) { return -1; }

qint64 ReplacementFile::writeData(const char* data, qint64 size) {
  if (Failed() || !m_file.isOpen()) return -1;
  QString why;
  if (RunFileStep(m_file, [&] { return m_file.write(data, size) == size; }, why)) return size;
  Fail(why);
  return -1;
}

bool ReplacementFile::Commit(QString& why) {
  if (!m_file.isOpen()) {
    why = m_failure.isEmpty() ? QStringLiteral("The file was not opened.") : m_failure;
    return false;
  }
  QString reason;
  if (!Failed() && !RunFileStep(m_file, [&] { return m_file.flush(); }, reason)) Fail(reason);
  if (Failed()) {
    Discard();
    why = m_failure;
    return false;
  }
  QIODevice::close();
  if (!RunFileStep(m_file, [&] { return m_file.commit(); }, reason)) {
    Fail(reason);
    why = m_failure;
    return false;
  }
  return true;
}

void ReplacementFile::Discard() {
  if (QIODevice::isOpen()) QIODevice::close();
  if (m_file.isOpen()) {
    m_file.cancelWriting();
    static_cast<void>(m_file.commit());  // removes the new file
  }
}

}  // namespace platform
