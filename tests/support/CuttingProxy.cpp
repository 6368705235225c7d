/*
 * Stands between a PostgreSQL client and its server and ends their connections at a chosen moment,
 * so that tests can see how the program takes a loss. Start opens a Unix socket in a temporary
 * folder and launches a thread, and Settings tells the client how to get there. The thread's loop
 * in Run moves bytes through two buffers per link. The cutting calls set flags under m_mutex and
 * wake the loop, which does the closing itself. The mutex is held by the loop except while it
 * polls.
 */
#include "support/CuttingProxy.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// PostgreSQL's usual port. It stands in for a port of 0, because the name of the socket file needs
// a real number.
constexpr int kDefaultPort = 5432;

// False when the path does not fit. A path as long as the field is refused too, since a zero byte
// has to follow it.
bool UnixAddress(const QString& path, sockaddr_un& address) {
  const QByteArray bytes = QFile::encodeName(path);
  if (bytes.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return false;
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, bytes.constData(), bytes.size());
  return true;
}

// Sets the descriptor to -1, so a second call does nothing, and Run can recognise the links to
// remove by it.
void CloseSocket(int& fd) {
  if (fd < 0) return;
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
  fd = -1;
}

// Sends what it can of the bytes without waiting; false when the peer is gone.
bool SendSome(int fd, QByteArray& bytes) {
  // Without MSG_NOSIGNAL, writing to a closed peer would raise SIGPIPE and end the test program.
  // The send may take just a part; the rest stays in the buffer for the next round.
  const ssize_t sent = ::send(fd, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
  if (sent > 0) {
    bytes.remove(0, sent);
    return true;
  }
  // A full socket buffer or an interrupted call is no loss of the peer. Sending no bytes would
  // return 0 and count as one, so callers that use the result check for an empty buffer first.
  return sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
}

}  // namespace

// The thread is stopped and joined before the descriptors are closed, because it polls them. After
// a failed Start there is no thread, but the descriptors may be open and are still closed here.
CuttingProxy::~CuttingProxy() {
  if (m_thread.joinable()) {
    {
      std::lock_guard lock(m_mutex);
      m_stop = true;
    }
    Wake();
    m_thread.join();
  }
  if (m_listener >= 0) ::close(m_listener);
  if (m_wake >= 0) ::close(m_wake);
}

// On failure returns false with the reason in why, and no thread is started. The deadline counts
// from the end of the setup and limits how long the proxy forwards at all.
bool CuttingProxy::Start(const daxLayer::ConnectionSettings& server, QString& why, std::chrono::seconds deadline) {
  m_server = server;
  if (m_server.port == 0) m_server.port = kDefaultPort;
  if (!m_dir.isValid()) {
    why = QStringLiteral("no temporary folder");
    return false;
  }
  sockaddr_un address{};
  // Clients given a folder as host look in it for a file named after the port, such as
  // .s.PGSQL.5432, so the listener has to carry exactly that name.
  if (!UnixAddress(Settings().host + QStringLiteral("/.s.PGSQL.%1").arg(m_server.port), address)) {
    why = QStringLiteral("the socket's path is too long");
    return false;
  }
  m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (m_listener < 0 || m_wake < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(m_listener, 16) != 0) {
    why = QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  // The server must be there: a forwarder to nothing would only move the failure.
  const int probe = ConnectToServer();
  if (probe < 0) {
    why = QStringLiteral("the server cannot be reached: ") + QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  ::close(probe);
  // Set before the thread starts, since Run compares against it from its first round.
  m_deadline = std::chrono::steady_clock::now() + deadline;
  m_thread = std::thread([this] { Run(); });
  return true;
}

// The server's settings with just the host replaced by the folder. They are complete only after
// Start has stored the server.
daxLayer::ConnectionSettings CuttingProxy::Settings() const {
  daxLayer::ConnectionSettings settings = m_server;
  settings.host = m_dir.path();
  return settings;
}

// Queues the last words for each client and waits until the links are closed. Run clears m_cutNow
// when the cut is done, and also at the deadline, so the wait ends either way. Waiting releases
// the mutex, without which the loop could not go on.
void CuttingProxy::CutNow(const QByteArray& lastWords) {
  if (!m_thread.joinable()) return;
  std::unique_lock lock(m_mutex);
  m_cutNow = true;
  m_lastWords = lastWords;
  Wake();
  m_changed.wait(lock, [this] { return !m_cutNow; });
}

// Does not wait for the cut. The count covers the bytes read from the server over all links
// together, from this call on; zero or less asks for the cut at once.
void CuttingProxy::CutAfterServerBytes(qint64 bytes) {
  std::lock_guard lock(m_mutex);
  if (bytes <= 0)
    m_cutting = true;
  else
    m_cutAfter = bytes;
  Wake();
}

// Counts the links closed by CutAll, not the calls for a cut. Links that ended because one side
// left are not included.
int CuttingProxy::Cut() const {
  std::lock_guard lock(m_mutex);
  return m_cut;
}

bool CuttingProxy::TimedOut() const {
  std::lock_guard lock(m_mutex);
  return m_timedOut;
}

void CuttingProxy::Wake() const {
  const quint64 one = 1;
  // Adds to the eventfd's counter, which makes a waiting poll return. Several wakes before the
  // next read merge into one.
  static_cast<void>(::write(m_wake, &one, sizeof one));
}

int CuttingProxy::ConnectToServer() const {
  const QString& host = m_server.host;
  int fd = -1;
  // An empty host or one starting with a slash means a local socket folder, as it does to
  // PostgreSQL's own client library.
  if (host.isEmpty() || host.startsWith(QLatin1Char('/'))) {
    sockaddr_un address{};
    const QString folder = host.isEmpty() ? QStringLiteral("/var/run/postgresql") : host;
    if (!UnixAddress(folder + QStringLiteral("/.s.PGSQL.%1").arg(m_server.port), address)) return -1;
    fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) CloseSocket(fd);
  } else {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.toUtf8().constData(), QByteArray::number(m_server.port).constData(), &hints, &found) != 0)
      return -1;
    // Tries the addresses in turn. CloseSocket sets a failed descriptor back to -1, which keeps
    // the loop going until one connects.
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
      fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
      if (fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) != 0) CloseSocket(fd);
    }
    ::freeaddrinfo(found);
  }
  // Switched to non-blocking only after connecting, so that connect itself waits for its result.
  if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  return fd;
}

// Drops whatever is still buffered. Run calls it with the mutex held.
void CuttingProxy::CutAll() {
  for (Link& link : m_links) {
    CloseSocket(link.client);
    CloseSocket(link.server);
    ++m_cut;
  }
  m_links.clear();
}

void CuttingProxy::Run() {
  std::vector<char> buffer(64 * 1024);
  std::unique_lock lock(m_mutex);
  while (!m_stop) {
    if (m_cutNow && !m_cutting) {
      for (Link& link : m_links) link.toClient += m_lastWords;
      m_cutting = true;
    }
    // Waits until the clients have been sent all that was queued for them. With no links the
    // condition holds at once, so CutNow does not hang when nobody is connected.
    if (m_cutting && std::all_of(m_links.begin(), m_links.end(), [](const Link& l) { return l.toClient.isEmpty(); })) {
      CutAll();
      m_cutting = false;
      m_cutNow = false;
      m_changed.notify_all();
    }
    // After the deadline the links and the listener are closed for good, and a waiting CutNow is
    // released, so a stuck test fails instead of hanging.
    if (!m_timedOut && std::chrono::steady_clock::now() >= m_deadline) {
      m_timedOut = true;
      CutAll();
      ::close(m_listener);
      m_listener = -1;
      m_cutting = false;
      m_cutAfter = -1;
      m_cutNow = false;
      m_changed.notify_all();
    }

    // While a cut is due, nothing more is read: the program gets what was forwarded, then the end.
    const short reading = m_cutting ? 0 : POLLIN;
    // The order matters below: the wake descriptor is entry 0, link i has its client at 1 + 2i and
    // its server at 2 + 2i, and the listener, if polled, comes last.
    std::vector<pollfd> fds{{m_wake, POLLIN, 0}};
    for (const Link& link : m_links) {
      fds.push_back({link.client, static_cast<short>(reading | (link.toClient.isEmpty() ? 0 : POLLOUT)), 0});
      fds.push_back(
          {link.server, static_cast<short>(reading | (link.toServer.isEmpty() || m_cutting ? 0 : POLLOUT)), 0});
    }
    const size_t links = m_links.size();
    const bool accepting = m_listener >= 0 && !m_cutting;
    if (accepting) fds.push_back({m_listener, POLLIN, 0});
    lock.unlock();
    ::poll(fds.data(), fds.size(), 100);
    lock.lock();
    if (fds[0].revents & POLLIN) {
      quint64 count = 0;
      // Reading resets the counter. Left unread, it would make each following poll return at once.
      static_cast<void>(::read(m_wake, &count, sizeof count));
    }
    if (m_stop) continue;

    // Hang-up and error count as readable, so that recv first delivers what is left and then
    // reports the end.
    const auto readable = [&](const pollfd& p) { return reading && (p.revents & (POLLIN | POLLHUP | POLLERR)); };
    for (size_t i = 0; i < links; ++i) {
      Link& link = m_links[i];
      const pollfd& client = fds[1 + 2 * i];
      const pollfd& server = fds[2 + 2 * i];
      bool gone = false;
      if (readable(client)) {
        const ssize_t n = ::recv(link.client, buffer.data(), buffer.size(), 0);
        if (n > 0)
          link.toServer.append(buffer.data(), n);
        else if (n == 0 || (errno != EAGAIN && errno != EINTR))
          gone = true;
      }
      // Checked again because the cut may have become due during the poll or through an earlier
      // link in this round.
      if (!gone && readable(server) && !m_cutting) {
        size_t want = buffer.size();
        // Never reads past the cutting point. With 100000 bytes to go, the first read takes at
        // most 65536; if it does, the next is limited to the remaining 34464.
        if (m_cutAfter > 0) want = std::min<size_t>(want, static_cast<size_t>(m_cutAfter));
        const ssize_t n = ::recv(link.server, buffer.data(), want, 0);
        if (n > 0) {
          link.toClient.append(buffer.data(), n);
          if (m_cutAfter > 0 && (m_cutAfter -= n) == 0) {
            m_cutAfter = -1;
            m_cutting = true;
          }
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
          gone = true;
        }
      }
      if (!gone && !link.toClient.isEmpty()) gone = !SendSome(link.client, link.toClient);
      if (!gone && !link.toServer.isEmpty() && !m_cutting) gone = !SendSome(link.server, link.toServer);
      // One side went: the other follows, as it would without the forwarder.
      if (gone) {
        // One last try to give the client what the server sent before it left; the result no
        // longer matters.
        static_cast<void>(SendSome(link.client, link.toClient));
        CloseSocket(link.client);
        CloseSocket(link.server);
      }
    }
    // Removed after the loop, since erasing inside it would shift the links against their entries
    // in fds.
    m_links.erase(std::remove_if(m_links.begin(), m_links.end(), [](const Link& l) { return l.client < 0; }),
                  m_links.end());

    if (accepting && (fds.back().revents & POLLIN)) {
      int client = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (client >= 0) {
        // Each client gets a server connection of its own. If that fails, the client is closed
        // straight away and never becomes a link.
        const int server = ConnectToServer();
        if (server < 0)
          CloseSocket(client);
        else
          m_links.push_back({client, server, {}, {}});
      }
    }
  }
  CutAll();
}
