#pragma once
// A forwarder between the program and a PostgreSQL server that cuts the connections it carries
// the way a server killed by a signal, a crashed host or a failed network leaves them: both
// sides closed at once, nothing more from the server, not even the end of the message it was
// sending. The program connects to a Unix socket in a folder of the forwarder's own (Settings);
// the forwarder reaches the server by its socket folder or its host and port.
//
// The forwarding runs on a thread of the forwarder's own, joined when the object goes. It
// cannot leave a test hanging: at its deadline it cuts whatever it still carries and closes its
// socket (TimedOut says so), so that a program waiting on the server gets the end of the stream.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "database/DaxConnection.h"
#include "support/EventWait.h"

class CuttingProxy {
 public:
  CuttingProxy() = default;
  ~CuttingProxy();
  CuttingProxy(const CuttingProxy&) = delete;
  CuttingProxy& operator=(const CuttingProxy&) = delete;

  // Listens for the program and starts forwarding to the server of the settings (a PostgreSQL
  // server); false with the reason.
  bool Start(const daxLayer::ConnectionSettings& server, QString& why,
             std::chrono::seconds deadline = std::chrono::seconds(testsupport::kEventWaitMs / 1000));

  // The server's settings with the forwarder in between.
  daxLayer::ConnectionSettings Settings() const;

  // Cuts every connection it carries, once the bytes given (a server's last message, say) have
  // reached the program; returns once they are cut.
  void CutNow(const QByteArray& lastWords = {});
  // Cuts every connection once this many further bytes came from the server: those bytes reach
  // the program, nothing after them does.
  void CutAfterServerBytes(qint64 bytes);

  // Connections cut so far (by a cut or at the deadline).
  int Cut() const;
  // Whether the deadline came before the object went.
  bool TimedOut() const;

 private:
  struct Link {
    int client = -1;
    int server = -1;
    QByteArray toServer, toClient;
  };
  void Run();
  int ConnectToServer() const;
  void CutAll();
  void Wake() const;

  daxLayer::ConnectionSettings m_server;
  QTemporaryDir m_dir;
  int m_listener = -1;
  int m_wake = -1;
  std::chrono::steady_clock::time_point m_deadline;
  std::thread m_thread;
  std::vector<Link> m_links;  // the thread's own

  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_stop = false;
  bool m_cutNow = false;
  QByteArray m_lastWords;
  qint64 m_cutAfter = -1;  // server bytes left before the cut, or -1
  bool m_cutting = false;  // the cut is due once the program has what it is to have
  int m_cut = 0;
  bool m_timedOut = false;
};
