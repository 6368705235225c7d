#pragma once
// Counts the round trips between the program and a PostgreSQL server on the wire: a relay that
// listens on a Unix socket of its own, in a folder that stands in for the server's socket folder,
// and passes every byte on to the server's socket and back. A round trip is a message from the
// program sent after the server last spoke on that session (or its first): the program waited
// for an answer, whatever the layer above did to send its statements. The relay adds a hop to
// every message, so a run timed for its speed goes to the server directly.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

namespace bench {

class WireCounter {
 public:
  // Relays to the server listening in serverFolder on port (the socket .s.PGSQL.<port>).
  WireCounter(const QString& serverFolder, int port)
      : m_server(SocketPath(serverFolder, port)), m_listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    const QByteArray path = SocketPath(m_folder.path(), port);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (m_listener < 0 || !m_folder.isValid() || path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listener, 16) != 0)
      return;
    if (::pipe2(m_stop, O_CLOEXEC) != 0) return;
    m_thread = std::thread([this] { Relay(); });
  }
  ~WireCounter() {
    if (m_thread.joinable()) {
      const char byte = 0;
      (void)!::write(m_stop[1], &byte, 1);
      m_thread.join();
    }
    for (int fd : {m_listener, m_stop[0], m_stop[1]})
      if (fd >= 0) ::close(fd);
  }
  WireCounter(const WireCounter&) = delete;
  WireCounter& operator=(const WireCounter&) = delete;

  bool Listening() const { return m_thread.joinable(); }
  // The folder to connect to in the server's place (the connection's Host).
  QString Folder() const { return m_folder.path(); }
  qint64 RoundTrips() const { return m_roundTrips.load(); }

 private:
  struct Session {
    int client = -1;
    int server = -1;
    bool serverSpoke = true;  // the program's first message opens a round trip
    QByteArray toServer, toClient;
  };

  static QByteArray SocketPath(const QString& folder, int port) {
    return (folder + QStringLiteral("/.s.PGSQL.%1").arg(port)).toLocal8Bit();
  }

  int ConnectToServer() const {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, m_server.constData(),
                std::min(static_cast<size_t>(m_server.size()), sizeof address.sun_path - 1));
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
  }

  // Reads what one side has and keeps it for the other; false when the side has closed.
  static bool Take(int from, QByteArray& pending) {
    char buffer[65536];
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n < 0 && errno == EAGAIN) return true;
    if (n <= 0) return false;
    pending.append(buffer, static_cast<qsizetype>(n));
    return true;
  }
  // Writes what waits for a side, as much as it takes now.
  static bool Give(int to, QByteArray& pending) {
    if (pending.isEmpty()) return true;
    const ssize_t n = ::write(to, pending.constData(), static_cast<size_t>(pending.size()));
    if (n < 0) return errno == EAGAIN;
    pending.remove(0, static_cast<qsizetype>(n));
    return true;
  }

  static void Close(Session& s) {
    ::close(s.client);
    ::close(s.server);
    s.client = s.server = -1;
  }

  void Relay() {
    std::vector<Session> sessions;
    while (true) {
      std::vector<pollfd> fds{{m_stop[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
      for (const Session& s : sessions) {
        fds.push_back({s.client, static_cast<short>(POLLIN | (s.toClient.isEmpty() ? 0 : POLLOUT)), 0});
        fds.push_back({s.server, static_cast<short>(POLLIN | (s.toServer.isEmpty() ? 0 : POLLOUT)), 0});
      }
      if (::poll(fds.data(), fds.size(), -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (fds[0].revents) break;
      for (size_t i = 0; i < sessions.size(); ++i) {
        Session& s = sessions[i];
        const short fromClient = fds[2 + 2 * i].revents, fromServer = fds[3 + 2 * i].revents;
        bool open = true;
        if (fromClient & (POLLIN | POLLHUP | POLLERR)) {
          open = Take(s.client, s.toServer);
          if (open && s.serverSpoke) {
            ++m_roundTrips;
            s.serverSpoke = false;
          }
        }
        if (open && (fromServer & (POLLIN | POLLHUP | POLLERR))) {
          open = Take(s.server, s.toClient);
          s.serverSpoke = true;
        }
        if (open) open = Give(s.server, s.toServer) && Give(s.client, s.toClient);
        if (!open) Close(s);
      }
      std::erase_if(sessions, [](const Session& s) { return s.client < 0; });
      if (fds[1].revents & POLLIN) {
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        const int server = client >= 0 ? ConnectToServer() : -1;
        if (server >= 0) {
          ::fcntl(server, F_SETFL, ::fcntl(server, F_GETFL) | O_NONBLOCK);
          sessions.push_back({client, server, true, {}, {}});
        } else if (client >= 0) {
          ::close(client);
        }
      }
    }
    for (Session& s : sessions) Close(s);
  }

  QTemporaryDir m_folder;
  QByteArray m_server;
  int m_listener = -1;
  int m_stop[2] = {-1, -1};
  std::atomic<qint64> m_roundTrips{0};
  std::thread m_thread;
};

}  // namespace bench
