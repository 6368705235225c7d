#include "app/ProgramInformation.h"

#include <QFile>

#include "app/TARQApp.h"
#include "database/DBVersion.h"
#include "platform/SystemInfo.h"

namespace {

// Total and available physical memory in bytes from the kernel's account; false when it cannot
// be read.
bool PhysicalMemory(double& total, double& available) {
  // The kernel's files report a size of 0: they are read to their end, never asked for it.
  QFile info(QStringLiteral("/proc/meminfo"));
  if (!info.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  return ProgramInformation::ParseMemInfo(info.readAll(), total, available);
}

}  // namespace

bool ProgramInformation::ParseMemInfo(const QByteArray& text, double& total, double& available) {
  bool haveTotal = false, haveAvailable = false;
  for (const QByteArray& line : text.split('\n')) {
    const QStringList fields = QString::fromLatin1(line).simplified().split(QLatin1Char(' '));
    if (fields.size() < 2) continue;
    const double bytes = fields.at(1).toDouble() * 1024.0;  // the kernel counts kB
    if (fields.at(0) == QLatin1String("MemTotal:")) {
      total = bytes;
      haveTotal = true;
    } else if (fields.at(0) == QLatin1String("MemAvailable:")) {
      available = bytes;
      haveAvailable = true;
    }
  }
  return haveTotal && haveAvailable;
}

QString ProgramInformation::TotalMemoryLine(double totalBytes) {
  return QString::asprintf("Total Physical Memory: %.0f MBytes", totalBytes / 1048576.0);
}

QString ProgramInformation::AvailableMemoryLine(double totalBytes, double availableBytes) {
  // The share is 100 / (total / available); nothing available (or no total) is 0 percent.
  const double percent = availableBytes > 0 && totalBytes > 0 ? 100.0 / (totalBytes / availableBytes) : 0.0;
  return QString::asprintf("Available Physical Memory: %.2f MBytes", availableBytes / 1048576.0) +
         QString::asprintf("  (%.1f %%) ", percent);
}

QString ProgramInformation::ContentDateText(const SYSTEMTIME& date) {
  return QString::asprintf("%02d/%02d/%04d", date.wMonth, date.wDay, date.wYear);
}

ProgramInformation ProgramInformation::Gather(CTARQApp& app, QString& versionFailure) {
  ProgramInformation info;
  // A program that could not connect has no connection to ask: the version texts stay empty.
  const daxLayer::ConnectionPtr conn = app.IsDatabaseConnected() ? app.OpenDatabaseConnection() : nullptr;
  if (conn) {
    CDBVersion version;
    QString error;
    if (version.LoadFromDB(conn, error) != 0)
      versionFailure = QStringLiteral("Failed to read database version information");
    info.structureVersion = version.GetStructureVersion();
    info.contentVersion = version.GetNutrientVersion();
    info.contentDate = ContentDateText(version.GetNutrientDate());
  }
  info.databaseName = app.GetDatabaseNameText();
  info.serverName = app.GetServerNameText();
  info.programVersion = platform::GetFileVersionText(3);
  platform::GetOSName(info.operatingSystem);
  double total = 0, available = 0;
  PhysicalMemory(total, available);
  info.totalMemory = TotalMemoryLine(total);
  info.availableMemory = AvailableMemoryLine(total, available);
  return info;
}
