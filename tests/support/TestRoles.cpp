#include "support/TestRoles.h"

#include <unistd.h>

#include <QRandomGenerator>

#include "database/DaxRecordset.h"
#include "support/DbTest.h"

QString TestRoles::Name(const QString& label) {
  static const QString run = QStringLiteral("vt_%1_%2")
                                 .arg(getpid())
                                 .arg(QRandomGenerator::global()->bounded(0x10000), 4, 16, QLatin1Char('0'));
  static int counter = 0;
  const QString name = QStringLiteral("%1_%2_%3").arg(run).arg(++counter).arg(label).left(63);
  m_names << name;
  return name;
}

void TestRoles::DropAll() {
  if (m_names.isEmpty()) return;
  daxLayer::ConnectionSettings server;
  if (!PostgresTestServer(server)) return;
  try {
    auto admin = daxLayer::OpenConnection(server);
    for (const QString& name : m_names) {
      QString quoted = name;
      quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
      daxLayer::ExecuteSQLnoResults(admin, QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(quoted));
    }
  } catch (const daxLayer::CAPIException& e) {
    ADD_FAILURE() << "could not drop the test roles: " << e.GetMessageString().toStdString();
  }
  m_names.clear();
}

daxLayer::ConnectionSettings AsLogin(const daxLayer::ConnectionSettings& settings, const QString& login) {
  daxLayer::ConnectionSettings s = settings;
  s.user = login;
  return s;
}
