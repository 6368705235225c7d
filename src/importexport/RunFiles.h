#pragma once
// The files a run must keep: it never writes its error log or its export over the database it
// works on (or that database's -wal, -shm and -journal files, beside the file a symbolic link
// names), over the connection settings files (VardolinSQL.ini, the user's and the shared ones),
// over the settings document it runs, or over the file it reads (the import source, an export's
// key file); nor its export over its own error log. Such a run would destroy what it reads, the
// database itself or its own error lines, and report success.
//
// Files are compared as the system knows them, by device and inode, so that another spelling of
// the path, a symbolic link or a second hard link is the same file. A file that does not exist
// yet is known by its folder and name: the database makes its -wal file only once it is opened.
#include <QList>
#include <QString>

class CVardolinDoc;
class CVDCommandLine;

namespace importexport {

struct RunFile {
  QString role;  // how a line names it: "the import source", "the error log" ...
  QString path;
};

// The first file of written that is one of kept, as the error line that says so; empty when
// there is none.
QString FindOverwrittenFile(const QList<RunFile>& written, const QList<RunFile>& kept);

// The SQLite file of the run's database (slot 0 of the connection table), absolute; empty for
// PostgreSQL or when no database is named.
QString RunDatabaseFile();

// Checks the files the document's run would write against those it must keep, with the command
// line's overrides applied. When one would be written over, writes the line that says so (to the
// error log, or, when the log itself is one of those files or the export file, to standard error
// and for an interactive run in a message too, leaving the log's file alone), sets the log's
// error mark and returns false: the run must not start.
bool CheckRunFiles(CVardolinDoc& doc, const CVDCommandLine* commandLine);

}  // namespace importexport
