#pragma once
// Data-link files (.udl): a connection kept in a file. The file is text (UTF-16 with a byte-order
// mark, as such files are usually written, or without one; UTF-8; a line that is not UTF-8 read
// as Windows-1252: platform::DecodeTextFileLines): a "[oledb]" line, comment lines that start with
// ';', and one line of "Key=Value" pairs separated by ';'.
//
// The provider picks the backend as the INI setting Provider does, "Data Source" is the server
// (the PostgreSQL host), "Initial Catalog" the database (or the SQLite file), "User ID" the
// PostgreSQL login. A file that holds a password is refused: passwords come from libpq's own
// means (~/.pgpass, service files), never from a file of the program's.
#include <QString>

struct CDataLink {
  QString provider;
  QString dataSource;
  QString catalog;
  QString userId;
  bool integratedSecurity = false;
};

// Reads the file; false with the reason when it cannot be read, names no connection, or holds a
// password.
bool ReadDataLinkFile(const QString& path, CDataLink& out, QString& why);
