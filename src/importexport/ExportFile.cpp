#include "importexport/ExportFile.h"

#include "importexport/ExportKeep.h"
#include "importexport/PlainFile.h"
#include "platform/FileStep.h"
#include "platform/HeldFile.h"
#include "platform/WritePath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The blocks an appending run's step writes: at most this many bytes, ending at a line end.
constexpr qint64 kAppendBlock = 1 << 20;
// How long a run waits while another run of the program appends to the same file or writes over it.
constexpr int kAppendWaitSeconds = 300;
// How often, and how long, an appending run's last step settles again a killed run's record of its
// file that another run holds (which settling takes it a moment).
constexpr int kSettleWaitMs = 20;
constexpr int kSettleWaitLimitMs = 5000;

// Holds the file at the place (the walk of the user's path, WritePath.h) against the program's
// other runs that append to it or write over it, waiting while one does; false with the reason.
bool HoldTarget(platform::LockedFile& target, platform::WritePlace place, platform::LockedFile::Access access,
                QString& why) {
  bool waitedOut = false;
  const QString path = place.Path();
  if (target.Open(std::move(place), access, kAppendWaitSeconds, why, &waitedOut)) return true;
  // Any program may lock the file so (flock): its holder is named, not taken for an export.
  if (waitedOut)
    why = QStringLiteral("%1 has held the file locked for %2 minutes; this run's export was not written")
              .arg(platform::LockHolderOf(path))
              .arg(kAppendWaitSeconds / 60);
  return false;
}

// Whether the path the user gave still leads to the file held (platform/WritePath.h), once the
// wait for it is over; false with the reason, nothing of the file touched.
bool StillLeadsTo(const QString& path, const platform::LockedFile& target, QString& why) {
  if (platform::PathLeadsTo(path, target.Descriptor())) return true;
  platform::WritePlace place;
  if (!place.Reach(path, why)) return false;
  why = QStringLiteral("another file was put at its path, or the file was removed, just before the export reached it");
  return false;
}

}  // namespace

CExportFile::CExportFile() = default;
CExportFile::~CExportFile() = default;

void CExportFile::Say(const QString& line) const {
  if (Notice) Notice(line);
}

bool CExportFile::SaidLinesKept(QString& why) const {
  if (!LinesKept || LinesKept()) return true;
  why = QStringLiteral("the run's error log could not take its lines");
  return false;
}

bool CExportFile::Open(const QString& path, bool append, QString& why) {
  FailureText.clear();
  UserPath = path;
  // A run killed while it copied an export over a file may have left it cut: its previous bytes
  // are put back (or named) before anything else, whatever becomes of this run.
  importexport::SettleUnfinishedExports(Notice);
  // The file the path leads to, never through a link another user put in a folder others may
  // write; written only in the folder that walk holds.
  platform::WritePlace place;
  if (!place.Reach(path, why)) return false;
  const QString resolved = place.Path();
  // Only a regular file is written: a FIFO would hang the run, and a device is no export.
  if (!importexport::IsWritableFileOrMissing(resolved, why)) return false;
  const QFileInfo target(resolved);
  if (append) {
    // The lines reach the file that the path leads to at the run's last step, which makes it when
    // missing: a run that fails before it leaves no file behind. One that is there is opened now,
    // and a folder that takes no new file is told now, so that a long run does not fail only at
    // its end.
    struct stat there {};
    if (place.Look(there)) {
      if (!platform::OpenForWriting(File, path, QIODevice::WriteOnly | QIODevice::Append, why)) {
        why = why.left(4096);
        return false;
      }
    } else if (::faccessat(place.Folder(), ".", W_OK | X_OK, AT_EACCESS) != 0) {
      why = platform::SystemReason();
      return false;
    }
    Appending = true;
    if (OpenAppendStage(why)) return true;
    File.close();
    return false;
  }
  Replacement = std::make_unique<platform::ReplacementFile>(path);
  QString reason;
  if (Replacement->Begin(reason)) {
    Device = Replacement.get();
    return true;
  }
  // Where the folder does not let a new file be made but the target may be written, the target
  // is written in place as before, but only once the whole export stands elsewhere.
  struct stat there {};
  if (!place.Look(there) || !S_ISREG(there.st_mode) ||
      ::faccessat(place.Folder(), place.Name().constData(), W_OK, AT_EACCESS) != 0) {
    why = reason.left(4096);
    return false;
  }
  // The whole export is written in the program's own folder, where the next run finds it should
  // this one be killed while it copies it over the target.
  const QString where = QStringLiteral("the folder %1, where the export is written before it is copied over the file")
                            .arg(importexport::UnfinishedExportsFolderPath());
  const QString folder = importexport::UnfinishedExportsFolder();
  const QString key = importexport::ExportFileKey(target.absoluteFilePath());
  if (folder.isEmpty() || key.isEmpty()) {
    why = QStringLiteral("%1 (%2, cannot be made)").arg(reason, where).left(4096);
    return false;
  }
  if (!OpenStage(folder, importexport::StageTemplate(folder, key), why)) {
    why = QStringLiteral("%1 (%2)").arg(why, where).left(4096);
    return false;
  }
  StagedTarget = target.absoluteFilePath();
  return true;
}

bool CExportFile::OpenStage(const QString& folder, const QString& fileTemplate, QString& why) {
  Stage.setFileTemplate(fileTemplate);
  if (!platform::RunFileStep(
          Stage, [&] { return Stage.open(); }, why))
    return false;
  // Held while the run lives: a stage nobody holds is a killed run's.
  static_cast<void>(platform::HoldWithoutWaiting(Stage.handle()));
  StageFolder = folder;
  Device = &Stage;
  return true;
}

void CExportFile::SayNoRecord(const QString& file, qint64 start, qint64 bytes) {
  // Said before the first byte: should the run be stopped part-way, this line names what it left.
  Say(QStringLiteral("Warning - No record of this run's lines can be kept (%1), so it appends its %2 to the export "
                     "file \"%3\" from byte %4 on without one: should it be stopped part-way, whatever of them it "
                     "appended stays there, this program's own doing, and no later run can tell it from anyone else's "
                     "bytes.")
          .arg(NoRecordReason.isEmpty() ? QStringLiteral("its record cannot be made") : NoRecordReason,
               importexport::ByteCountText(bytes), file)
          .arg(start));
}

bool CExportFile::OpenAppendStage(QString& why) {
  // In the program's own folder, where the record of the run's last step can name it.
  const QString folder = importexport::UnfinishedExportsFolder();
  const QString key = File.isOpen() ? importexport::ExportFileKey(File.handle()) : QStringLiteral("new");
  QString reason = QStringLiteral("it cannot be made");
  if (!folder.isEmpty() && !key.isEmpty() && OpenStage(folder, importexport::StageTemplate(folder, key), reason)) {
    StageInOwnFolder = true;
    return true;
  }
  // Else in the system's temporary folder, without a record: said at the last step, naming the
  // file and where its lines begin.
  NoRecordReason =
      QStringLiteral("the folder %1 takes no file: %2").arg(importexport::UnfinishedExportsFolderPath(), reason);
  const QString temporary = QDir::tempPath();
  if (!OpenStage(temporary, temporary + QStringLiteral("/vardolin-export-XXXXXX.new"), why)) {
    why = QStringLiteral("%1 (the folder %2, where the export is written before it is appended to the file)")
              .arg(why, temporary)
              .left(4096);
    return false;
  }
  return true;
}

bool CExportFile::CopyStageOverTarget(QString& why) {
  // The program's appending runs of the file wait while it is written over, as it waits for them.
  // The file is the one the user's path leads to now, in the folder that walk holds.
  platform::WritePlace place;
  if (!place.Reach(UserPath, why)) return false;
  StagedTarget = place.Path();
  platform::LockedFile target;
  if (!HoldTarget(target, std::move(place), platform::LockedFile::Access::ReadWrite, why)) return false;
  // The file held is the one the user's path leads to: not one a link put on the way since leads to.
  if (!StillLeadsTo(UserPath, target, why)) return false;
  // A run killed since this one began may have left the file cut: settled first.
  importexport::SettleUnfinishedExports(Notice, &target);
  // The previous bytes are kept, synced and named before the file is touched, and put back
  // should the copy fail; a run killed during it leaves them to the next run.
  importexport::CKeptCopy kept;
  if (!kept.Begin(target.Descriptor(), StagedTarget, Stage.fileName(), why)) return false;
  Say(QStringLiteral("Warning - The folder of the export file takes no new file, so the export is copied over the "
                     "file in place; until that copy is whole the file's previous %1 are kept in \"%2\".")
          .arg(importexport::ByteCountText(kept.PreviousSize()), kept.PreviousPath()));
  // The file is touched only once what was said of it is in the log.
  if (!SaidLinesKept(why)) {
    kept.End();
    return false;
  }
  bool replaced = false;
  if (platform::WriteOver(Stage.handle(), target.Descriptor(), why)) {
    // The export is at the path only while the path names the file written: another program may
    // have put a file in its place or removed it meanwhile.
    if (target.IsAtPath() && platform::PathLeadsTo(UserPath, target.Descriptor())) {
      kept.End();
      return true;
    }
    replaced = true;
    why = QStringLiteral(
        "another file was put at its path, or the file was removed, while the export was copied over it");
  }
  QString putBack;
  if (!kept.PutBack(putBack)) {
    // The record, the previous bytes and this export stay, so that the next run can tell what the
    // file holds as this run's doing and put the previous bytes back.
    KeepStage = true;
    why += QStringLiteral(
               "; this run's copy may have left the file \"%1\" cut, and its previous bytes, kept in \"%2\", could "
               "not be put back: %3. The next run of the program puts them back unless the file has changed by "
               "then, and names them until then")
               .arg(StagedTarget, kept.PreviousPath(), putBack);
  } else if (replaced)
    why += QStringLiteral("; the file it reached holds its previous bytes again");
  return false;
}

bool CExportFile::AppendStage(QString& why) {
  // The lines go to the file the path names now, which another program may have replaced or removed
  // since the run began; the program's other appending runs wait, so that their lines never mix
  // with these.
  File.close();
  platform::WritePlace place;
  if (!place.Reach(UserPath, why)) return false;
  const QString path = place.Path();
  if (!importexport::IsWritableFileOrMissing(path, why)) return false;
  // Made when missing, by this step: taken away again should the step fail before its first byte.
  struct stat there {};
  const bool missing = !place.Look(there);
  platform::LockedFile target;
  if (!HoldTarget(target, std::move(place), platform::LockedFile::Access::Append, why)) return false;
  const int fd = target.Descriptor();
  const auto removeIfMade = [&] {
    if (missing && platform::SizeOf(fd) == 0 && target.IsAtPath()) target.RemoveName();
  };
  if (!StillLeadsTo(UserPath, target, why)) {
    removeIfMade();
    return false;
  }
  // What killed runs left is settled first, this file's through the hold this run has of it; what
  // is left for later (and said again by each settling) is said once.
  QStringList said;
  const std::function<void(const QString&)> sayOnce = [&](const QString& line) {
    if (said.contains(line)) return;
    said << line;
    Say(line);
  };
  importexport::SettleUnfinishedExports(sayOnce, &target);
  if (!SaidLinesKept(why)) return false;
  importexport::CAppendRecord record;
  bool recorded = false;
  if (StageInOwnFolder && target.IsReadable()) {
    // A killed run's record of this file that another run held as the settling looked is settled
    // again once that run lets it go: this run's lines never follow what it proves of its bytes.
    bool unsettled = false;
    for (int waited = 0; !(recorded = record.Begin(fd, path, unsettled)) && unsettled; waited += kSettleWaitMs) {
      if (waited >= kSettleWaitLimitMs) {
        why = QStringLiteral(
            "the record of an export that was stopped while it appended its lines to the file is held by another "
            "run of the program, which did not let it go");
        removeIfMade();
        return false;
      }
      ::usleep(kSettleWaitMs * 1000);
      importexport::SettleUnfinishedExports(sayOnce, &target);
    }
    if (!recorded)
      NoRecordReason = QStringLiteral("the folder %1 cannot keep it").arg(importexport::UnfinishedExportsFolderPath());
  } else if (StageInOwnFolder) {
    NoRecordReason = QStringLiteral("the export file cannot be read by this user, so nothing of it can be proved");
  }
  const qint64 start = platform::SizeOf(fd);
  if (start < 0) {
    why = platform::SystemReason();
    removeIfMade();
    return false;
  }
  // The export's lines start on a line of their own.
  QByteArray lineEnd;
  if (EndsLastLine && target.IsReadable() && start > 0) {
    const QByteArray last = platform::ReadAt(fd, start - 1, 1);
    if (last != "\n") lineEnd = last == "\r" ? QByteArrayLiteral("\n") : QByteArrayLiteral("\r\n");
  }
  // Recorded before the first byte, the line end included.
  QString reason;
  if (recorded && !record.Note(fd, start, lineEnd, Stage.fileName(), reason)) {
    recorded = false;
    NoRecordReason =
        QStringLiteral("the folder %1 cannot keep it: %2").arg(importexport::UnfinishedExportsFolderPath(), reason);
  }
  if (!recorded) SayNoRecord(path, start, lineEnd.size() + Stage.size());
  platform::LineAppend lines(fd, start);
  bool ok = lines.Append(lineEnd, Stage.handle(), Stage.size(), kAppendBlock, why);
  // The lines are where the path leads only while it names the file written: another program may
  // have put a file in its place or removed it meanwhile, or a link on the way.
  const bool replaced = ok && !(target.IsAtPath() && platform::PathLeadsTo(UserPath, fd));
  if (replaced) {
    ok = false;
    why =
        QStringLiteral("another file was put at its path, or the file was removed, while this run appended its lines");
  }
  // The line end given to the file's last line is said before the lines count as appended: a run
  // whose log cannot take that line takes its lines back.
  if (ok && !lineEnd.isEmpty()) {
    Say(
        QStringLiteral("Warning - The last line of the export file had no line end; it was given one before this "
                       "run's lines."));
    ok = SaidLinesKept(why);
  }
  if (!ok) {
    // Taken back only while nothing of anyone else's is among or after them.
    bool othersFollow = false;
    const QString written = importexport::ByteCountText(lines.Written());
    if (lines.TakeBack(othersFollow, reason)) {
      if (replaced) why += QStringLiteral("; they were taken back from the file they had reached");
      removeIfMade();
    } else if (othersFollow) {
      why += QStringLiteral("; %1 of this run's lines stay in the file, since other bytes were written after them")
                 .arg(written);
    } else {
      why +=
          QStringLiteral("; %1 of this run's lines stay at the end of the file \"%2\", and could not be taken back: %3")
              .arg(written, path, reason);
      // The record stays, and the stage it names, so that the next run takes them back, or names
      // them in its log until one can.
      if (recorded) {
        KeepStage = true;
        why += QStringLiteral(". The next run of the program takes them back unless other bytes follow them by then");
        return false;
      }
    }
  }
  if (recorded) record.End();
  return ok;
}

QByteArray CExportFile::LineBytes(const QString& text) {
  QByteArray bytes = text.toUtf8();
  if (!bytes.contains('\n')) return bytes.append("\r\n", 2);
  // A line feed not preceded by a carriage return gets one, so that line breaks kept inside a
  // field end as the file's lines do.
  QByteArray out;
  out.reserve(bytes.size() + 2);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) out.append('\r');
    out.append(bytes[i]);
  }
  out.append("\r\n", 2);
  return out;
}

void CExportFile::Fail(const QString& why) {
  if (FailureText.isEmpty()) FailureText = why.isEmpty() ? QStringLiteral("Unknown write error.") : why.left(4096);
}

bool CExportFile::WriteTextLine(const QString& text) { return WriteBytes(LineBytes(text)); }

bool CExportFile::WriteText(const QString& text) { return WriteBytes(text.toUtf8()); }

bool CExportFile::WriteBytes(const QByteArray& bytes) {
  if (!Device || Failed()) return false;
  QString why;
  if (Device == Replacement.get()) {
    if (Replacement->write(bytes) == bytes.size()) return true;
    why = Replacement->FailureReason();
  } else if (platform::RunFileStep(
                 Stage, [&] { return Stage.write(bytes) == bytes.size(); }, why)) {
    return true;
  }
  Fail(StageFailure(why));
  return false;
}

QString CExportFile::StageFailure(const QString& why) const {
  if (Device != &Stage) return why;
  return QStringLiteral("%1 (in the folder %2, where the export is written before it reaches the file)")
      .arg(why, StageFolder);
}

bool CExportFile::Finish(QString& why) {
  QString reason;
  if (Device == &Stage && Stage.isOpen() && !Failed() &&
      !platform::RunFileStep(
          Stage, [&] { return Stage.flush(); }, reason))
    Fail(StageFailure(reason));
  if (Device == &Stage && Stage.isOpen()) {
    // A failed run never reaches the target; the stage goes with the object.
    if (!Failed() && !(Appending ? AppendStage(reason) : CopyStageOverTarget(reason))) Fail(reason);
    // A stage that a record still names stays with it for the next run.
    if (KeepStage) Stage.setAutoRemove(false);
    Stage.close();
    if (!KeepStage) Stage.remove();
  } else if (Replacement && Device == Replacement.get()) {
    if (Failed())
      Replacement->Discard();
    else if (!Replacement->Commit(reason))
      Fail(reason);
  }
  if (File.isOpen()) File.close();
  Device = nullptr;
  why = FailureText;
  return !Failed();
}

void CExportFile::Discard() {
  if (Device == &Stage && Stage.isOpen()) {
    Stage.close();
    Stage.remove();
  }
  if (Replacement) Replacement->Discard();
  if (File.isOpen()) File.close();
  Device = nullptr;
}
