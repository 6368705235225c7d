#pragma once
// What an export keeps in a folder of the program's own (the per-user data folder's
// "unfinished-exports/") while it changes its file, so that a run killed part-way never costs the
// user bytes of that file, and a later run can tell the program's own bytes from anyone else's:
// - an appending run writes its lines into that folder first (a stage) and appends them to the
//   file in one step at its end. Before that step it records where its bytes begin, the bytes
//   before them, the line end it adds first and the stage (<key>.append), synced;
// - a run that writes a whole export over its file in place (a folder where no new file may be
//   made) first keeps the file's previous bytes (<key>.previous) and a record naming them and the
//   new export (<key>.replace), all synced, before it touches the file. Its copy, like a put back,
//   writes over the file from its start and sets its length only at the end, so that what a kill
//   can leave is never shorter than the previous bytes and holds at each place the new export's
//   byte or the previous one. (A record of the program before, whose copy emptied the file first,
//   is judged by that copy's rule: a first part of the one or the other.)
// A file is known by its identity (device, inode and birth, platform/FileIdentity.h), whose key
// names its files in that folder; a record also holds the file's canonical path, near which a
// later run finds the file where it stands now (renamed, its folder renamed). A run holds (flock)
// each of its files there while it lives: one that nobody holds is a killed run's.
//
// What a later run finds there, and the one thing it does with each (SettleUnfinishedExports,
// NameKeptCopies): the table "What a run finds" in ExportKeep.cpp. The previous bytes of a file
// go only where a copy ended or never began (the file holds them or the new export whole); else
// they are put back into the file, or kept under a name that says whose they are, beside a note
// naming their file (<file name>-kept-<time>.of), and named in every run's log with that file and
// how to remove them until the user removes them. A killed appending run's bytes go only where
// each of them is provably its own and nothing follows them; its record goes without a word only
// where none of its bytes can be in the file (the file ends where they were to begin, or was
// searched for them and holds none), else with a line that names the file, where they began, how
// many they may be and where bytes the same as its first ones stand. A run that failed without being
// killed, and could not put back or take back what it did to the file, leaves its record and
// stage for a later run in the same way.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/HeldFile.h"

namespace importexport {

// The folder, ending with '/', created when missing; empty when it cannot be made.
QString UnfinishedExportsFolder();
// The name of that folder in messages, made or not.
QString UnfinishedExportsFolderPath();
// "<device>-<inode>" of the file (named, or open as fd), which names its files in that folder;
// empty when it cannot be asked.
QString ExportFileKey(const QString& file);
QString ExportFileKey(int fd);
// The name of a stage of the file of the key in that folder, for QTemporaryFile (XXXXXX).
QString StageTemplate(const QString& folder, const QString& key);
// "1 byte", "2 bytes".
QString ByteCountText(qint64 n);

// The record of an appending run's last step, held while it appends its stage to the file.
class CAppendRecord {
 public:
  // Holds the record of the file open as fd (target: its path, made canonical for the record).
  // What a killed run of the file left is settled first (SettleUnfinishedExports, with fd). False
  // (and no record) when the folder cannot be made, or with unsettled set when a killed run's
  // record of the file is there still, or held: another run held it as that settling looked (the
  // caller settles again; this run's bytes never go after that run's while its record stands).
  bool Begin(int fd, const QString& target, bool& unsettled);
  // Notes where this run's bytes begin, the file's bytes before them, the line end it adds before
  // its stage and the stage itself (a file of the folder), synced; false with the reason (the run
  // then has no record).
  bool Note(int fd, qint64 start, const QByteArray& lineEnd, const QString& stage, QString& why);
  // The run's bytes are in the file and synced, or none are: the record goes.
  void End();
  static constexpr qint64 kBeforeBytes = 64;

 private:
  platform::HeldFile Record;
  QString Target;
};

// A copy of a whole export over its file in place, the previous bytes kept until it is done.
class CKeptCopy {
 public:
  // Before the file (open as fd to read and write, held, named by target) is touched: keeps its
  // bytes and a record naming them and the new export (the stage, a file of the folder), synced.
  // False with the reason when they could not be kept; nothing of the file has changed then.
  bool Begin(int fd, const QString& target, const QString& stage, QString& why);
  // Where the previous bytes are kept, and how many.
  QString PreviousPath() const { return Previous.Path(); }
  qint64 PreviousSize() const { return Size; }
  // The copy is whole and synced: the record goes, then the previous bytes.
  void End();
  // The copy failed: the previous bytes are written back over the file. False with the reason
  // when they could not be (the record then stays for the next run).
  bool PutBack(QString& why);

 private:
  platform::HeldFile Record;
  platform::HeldFile Previous;
  int Fd = -1;
  QString Key;
  qint64 Size = 0;
};

// Settles what killed runs left in the folder, for every file, as the table "What a run finds"
// says; each outcome that changed, kept or named bytes of the user's file is said through notice
// (a warning line). held: a file this run holds now, whose records are settled through it; the
// files of the other records are held without waiting, and a record whose file another live run
// holds is left to that run.
void SettleUnfinishedExports(const std::function<void(const QString&)>& notice,
                             const platform::LockedFile* held = nullptr);

// Names, in a warning line each, the previous bytes that the folder keeps under names of their
// own until the user removes them, with the file they are of and how to remove them, but for
// those a line of said names already.
void NameKeptCopies(const std::function<void(const QString&)>& notice, const QStringList& said = {});

}  // namespace importexport
