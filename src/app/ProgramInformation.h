#pragma once
// What the Information dialog shows: the program's version, the database the program is
// connected to with its structure and content versions, the operating system and the
// machine's physical memory. Gathered here, below the windows, so the dialog only shows texts.
#include <QByteArray>
#include <QString>

#include "platform/SystemTime.h"

class CTARQApp;

struct ProgramInformation {
  QString programVersion;  // four parts
  QString databaseName;
  QString serverName;
  QString structureVersion;  // empty without a connection
  QString contentVersion;
  QString contentDate;  // "%m/%d/%Y"
  QString operatingSystem;
  QString totalMemory;      // "Total Physical Memory: %.0f MBytes"
  QString availableMemory;  // "Available Physical Memory: %.2f MBytes  (%.1f %) "

  // Fills the texts from the application. A database version record that cannot be read
  // leaves the version texts at the record's defaults and puts the message to show in
  // versionFailure.
  static ProgramInformation Gather(CTARQApp& app, QString& versionFailure);
  // The two memory lines of byte counts; a machine with nothing available shows 0 percent.
  static QString TotalMemoryLine(double totalBytes);
  static QString AvailableMemoryLine(double totalBytes, double availableBytes);
  // The total and available bytes of the kernel's memory account (/proc/meminfo); false when
  // either is missing.
  static bool ParseMemInfo(const QByteArray& text, double& total, double& available);
  // "%m/%d/%Y".
  static QString ContentDateText(const SYSTEMTIME& date);
};
