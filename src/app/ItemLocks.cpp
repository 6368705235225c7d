#include "app/ItemLocks.h"

#include <QMutex>

#include "app/TARQApp.h"
#include "database/PersistLocks.h"
#include "platform/SystemTime.h"

QString LockAnswer::HolderText() const {
  if (HeldByThisSession || HolderLogin.isEmpty() || HolderSession < 0) return HolderLogin;
  return QStringLiteral("%1 (session %2 on %3)").arg(HolderLogin).arg(HolderSession).arg(HolderHost);
}

namespace itemlocks {

namespace {

struct LockSession {
  QMutex mutex;
  daxLayer::ConnectionPtr conn;
  QString connectionText;
};

LockSession& Session() {
  static LockSession session;
  return session;
}

LockAnswer Failed(const QString& why) {
  LockAnswer answer;
  answer.Code = 1;
  answer.ErrorText = why;
  return answer;
}

LockAnswer FromInfo(int code, const CLockItemInfo& info, const daxLayer::ConnectionPtr& conn) {
  LockAnswer answer;
  answer.Code = code;
  answer.ErrorText = info.ErrorText;
  if (code != 0) return answer;
  answer.HolderLogin = info.UserName;
  answer.HolderSession = info.HolderSession;
  answer.HolderHost = info.HolderHost;
  answer.HeldByThisSession = CPersist::IsHeldBySession(info, conn);
  return answer;
}

CLockItemInfo Request(int key, int objectType) {
  CLockItemInfo info;
  info.Key = key;
  info.ObjectType = objectType;
  info.LockTime = platform::NowUtc();
  if (CTARQApp* app = CTARQApp::GetApp()) info.UserName = app->GetMachineId();
  return info;
}

const QString kNoConnection = QStringLiteral("No connection to the database for record locks.");

}  // namespace

daxLayer::ConnectionPtr LockConnection() {
  LockSession& s = Session();
  QMutexLocker hold(&s.mutex);
  const QString text = daxLayer::GetConnectionString(0);
  if (s.conn && s.connectionText == text) return s.conn;
  s.conn.reset();
  CTARQApp* app = CTARQApp::GetApp();
  if (!app || text.isEmpty()) return nullptr;
  s.conn = app->OpenDatabaseConnection();
  s.connectionText = text;
  return s.conn;
}

void CloseLockConnection() {
  LockSession& s = Session();
  QMutexLocker hold(&s.mutex);
  s.conn.reset();
  s.connectionText.clear();
}

LockAnswer Lock(int key, int objectType) {
  const daxLayer::ConnectionPtr conn = LockConnection();
  if (!conn) return Failed(kNoConnection);
  CLockItemInfo info = Request(key, objectType);
  const int code = CPersist::LockItem(conn, info, true);
  return FromInfo(code, info, conn);
}

LockAnswer Release(int key, int objectType) {
  const daxLayer::ConnectionPtr conn = LockConnection();
  if (!conn) return Failed(kNoConnection);
  CLockItemInfo info = Request(key, objectType);
  const int code = CPersist::LockItem(conn, info, false);
  return FromInfo(code, info, conn);
}

LockAnswer Query(int key) {
  const daxLayer::ConnectionPtr conn = LockConnection();
  if (!conn) return Failed(kNoConnection);
  CLockItemInfo info = Request(key, 0);
  info.UserName.clear();
  bool locked = false;
  const int code = CPersist::GetRecordLock(conn, info, locked);
  LockAnswer answer;
  answer.Code = code;
  if (code != 0) {
    answer.ErrorText = QStringLiteral("The lock of the item could not be read.");
    return answer;
  }
  answer.Locked = locked;
  if (locked) {
    answer.HolderLogin = info.UserName;
    answer.HolderSession = info.HolderSession;
    answer.HolderHost = info.HolderHost;
    answer.HeldByThisSession = CPersist::IsHeldBySession(info, conn);
  }
  return answer;
}

}  // namespace itemlocks
