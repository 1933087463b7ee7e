#include "platform/kernel/instance_registry.h"

#include "platform/kernel/atomic_file.h"
#include "platform/kernel/kernel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kernel {
namespace {

constexpr size_t kMaxLine = 4096;
constexpr int kReceiveTimeoutMs = 1000;
// How long a start waits for the running copy to take its call, and for the lock that
// two starts take turns with: a copy that is stopped or hung must not hold up the next.
constexpr int kConnectTimeoutMs = 2000;
constexpr int kLockTimeoutMs = 2000;
// A listener that takes no calls now may take one in a moment.
constexpr int kConnectRetryMs = 20;

bool FillAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  // The path must leave room for the closing zero byte that memset provides: of Linux's 108 bytes,
  // 107 can be used. An empty path fails as well, which is how a registry without a place stays
  // away from sockets.
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  return true;
}

// Only a peer of our own user may talk to us, either way round.
bool SameUser(int fd) {
  ucred cred{};
  socklen_t length = sizeof cred;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) == 0 &&
         cred.uid == ::getuid();
}

long long NowMs() {
  // The monotonic clock keeps deadlines right when the wall clock is set.
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Reads up to the first '\n' within the time left; nothing on timeout, EOF or a line of
// more than kMaxLine characters, however its bytes arrive.
std::optional<std::string> ReadLine(int fd, int timeoutMs) {
  const long long deadline = NowMs() + timeoutMs;
  std::string line;
  for (;;) {
    const long long left = deadline - NowMs();
    if (left <= 0) return std::nullopt;
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char chunk[512];
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    line.append(chunk, static_cast<size_t>(n));
    const size_t newline = line.find('\n');
    if (newline != std::string::npos) {
      if (newline > kMaxLine) return std::nullopt;
      return line.substr(0, newline);
    }
    if (line.size() > kMaxLine) return std::nullopt;
  }
}

// Sends on a descriptor that does not block, waiting for room until the deadline.
bool SendAll(int fd, const std::string& text, long long deadline) {
  size_t sent = 0;
  while (sent < text.size()) {
    const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      const long long left = deadline - NowMs();
      if (left <= 0) return false;
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, static_cast<int>(left));
      continue;
    }
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// Connects to the listener at `path` within timeoutMs. The socket does not block: a
// listener that is stopped or hung takes no calls, its queue fills, and a blocking connect
// would then wait for good. Gives the connected descriptor, or -1 with errno ETIMEDOUT
// (a listener is there but takes no call), EPERM (it is another user's) or why not.
int ConnectWithin(const std::string& path, int timeoutMs) {
  sockaddr_un address;
  if (!FillAddress(path, address)) {
    errno = ENAMETOOLONG;
    return -1;
  }
  const long long deadline = NowMs() + timeoutMs;
  for (;;) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      if (!SameUser(fd)) {
        ::close(fd);
        errno = EPERM;
        return -1;
      }
      return fd;
    }
    const int error = errno;
    ::close(fd);
    if (error == EINTR) continue;
    if (error != EAGAIN) {
      errno = error;
      return -1;
    }
    const long long left = deadline - NowMs();
    if (left <= 0) {
      errno = ETIMEDOUT;
      return -1;
    }
    ::poll(nullptr, 0, static_cast<int>(left < kConnectRetryMs ? left : kConnectRetryMs));
  }
}

// The user hears once that the running copy does not answer.
void ToldNoAnswer(const std::string& path, bool& told) {
  if (told) return;
  told = true;
  std::fprintf(stderr, "trelvio: the running copy does not answer on %s (stopped or hung?)\n",
               path.c_str());
}

// Who is behind a socket that is there: a copy of ours that answers or that is stopped or
// hung (it takes no call), another user's program, or nobody (a crashed copy's socket).
enum class Listener { Ours, Silent, Stranger, Nobody, Unknown };

Listener LookAt(const std::string& path, int timeoutMs, bool& toldNoAnswer) {
  const int peer = ConnectWithin(path, timeoutMs);
  if (peer >= 0) {
    ::close(peer);
    return Listener::Ours;
  }
  switch (errno) {
    case ETIMEDOUT:
      ToldNoAnswer(path, toldNoAnswer);
      return Listener::Silent;
    case EPERM:
    case EACCES:
      std::fprintf(stderr,
                   "trelvio: %s belongs to another user; a second copy will not be noticed\n",
                   path.c_str());
      return Listener::Stranger;
    case ECONNREFUSED:
    case ENOENT:
      return Listener::Nobody;
    default:
      return Listener::Unknown;
  }
}

// The lock two starts take turns with while one of them may replace a crashed copy's
// socket. Held only for a bind or an unlink, never while a call waits; one that cannot be
// had in time (a start stopped while holding it) is gone without.
class ClaimLock {
 public:
  explicit ClaimLock(std::string path) : path_(std::move(path)) { Take(); }
  ~ClaimLock() { Release(); }
  ClaimLock(const ClaimLock&) = delete;
  ClaimLock& operator=(const ClaimLock&) = delete;

  void Take() {
    if (fd_ >= 0) return;
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) return;
    const long long deadline = NowMs() + kLockTimeoutMs;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) break;
      const long long left = deadline - NowMs();
      if (left <= 0) {
        std::fprintf(stderr,
                     "trelvio: %s is held by a start that does not finish; going on without it\n",
                     path_.c_str());
        break;
      }
      ::poll(nullptr, 0, static_cast<int>(left < kConnectRetryMs ? left : kConnectRetryMs));
    }
  }
  void Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace

InstanceRegistry::InstanceRegistry() : path_(DefaultSocketPath().value_or("")) {}

InstanceRegistry::InstanceRegistry(std::string socketPath) : path_(std::move(socketPath)) {}

InstanceRegistry::~InstanceRegistry() { Release(); }

bool InstanceRegistry::IsPrivateFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st;
  // lstat judges the name itself, so a link to a folder fails. Mode 0700 & 077 is 0 and passes;
  // 0755 & 077 is 055 and fails.
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

std::optional<std::string> InstanceRegistry::DefaultSocketPath() {
  return SocketPathFor(std::getenv("XDG_RUNTIME_DIR"), "/tmp", win::GetWindowsDirectory());
}

std::optional<std::string> InstanceRegistry::SocketPathFor(const char* runtimeDir,
                                                           const std::string& tmpFolder,
                                                           const std::string& ownFolder) {
  // The runtime folder is the session's, never made here; it must be ours alone, as the
  // XDG base directory rules have it. The others are made when missing.
  auto privateRuntime = [](const std::string& folder) {
    struct stat st;
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
  };
  struct Place {
    std::string folder;
    std::string named;  // how the user knows it
    int kind;           // 0 the runtime folder, 1 a folder under /tmp, 2 our own folder
  };
  std::vector<Place> places;
  if (runtimeDir != nullptr && runtimeDir[0] != '\0')
    places.push_back({runtimeDir, std::string("XDG_RUNTIME_DIR (") + runtimeDir + ")", 0});
  places.push_back({tmpFolder + "/trelvio-" + std::to_string(::getuid()), "", 1});
  if (!ownFolder.empty()) places.push_back({ownFolder, "", 2});
  std::string refused;
  for (Place& place : places) {
    if (place.named.empty()) place.named = place.folder;
    const std::string path = place.folder + "/trelvio.sock";
    sockaddr_un address;
    const auto usable = [&] {
      if (place.folder.empty() || place.folder[0] != '/') return false;
      if (place.kind == 0) return privateRuntime(place.folder);
      if (place.kind == 2 && !MakeFolders(place.folder)) return false;
      return IsPrivateFolder(place.folder);
    };
    std::string why;
    if (!usable()) {
      why = place.named + " is not a private folder of ours";
    } else if (!FillAddress(path, address)) {
      why = path + " is too long for a socket";
    } else {
      if (!refused.empty())
        std::fprintf(stderr, "trelvio: %s; the single-instance socket is %s\n", refused.c_str(),
                     path.c_str());
      return path;
    }
    refused += (refused.empty() ? "" : ", ") + why;
  }
  std::fprintf(stderr, "trelvio: %s; without a socket a second copy will not be noticed\n",
               refused.c_str());
  return std::nullopt;
}

intptr_t InstanceRegistry::Connect() const { return ConnectWithin(path_, kConnectTimeoutMs); }

bool InstanceRegistry::Claim() {
  if (Owner()) return true;
  sockaddr_un address;
  if (!FillAddress(path_, address)) return true;

  // Two copies starting together take turns, so only one of them may find the socket
  // stale and replace it.
  ClaimLock lock(path_ + ".lock");
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return true;
  auto bindSocket = [&] {
    return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  };
  bool bound = bindSocket();
  if (!bound && errno == EADDRINUSE) {
    // A socket is there. Its listener is called without the lock, which another start
    // may want meanwhile.
    lock.Release();
    Listener found = LookAt(path_, kConnectTimeoutMs, toldNoAnswer_);
    if (found == Listener::Nobody) {
      // The socket of a copy that crashed. Under the lock, and unless another start has
      // replaced it meanwhile (the bind shows it, and a call without waiting asks it),
      // it is replaced.
      lock.Take();
      bound = bindSocket();
      if (!bound && errno == EADDRINUSE) {
        found = LookAt(path_, 0, toldNoAnswer_);
        if (found == Listener::Nobody) {
          ::unlink(path_.c_str());
          bound = bindSocket();
        }
      }
    }
    if (found == Listener::Ours || found == Listener::Silent) {
      ::close(fd);
      return false;
    }
    if (found == Listener::Stranger) {
      ::close(fd);
      return true;
    }
  }
  if (!bound || ::listen(fd, 8) != 0) {
    ::close(fd);
    return true;
  }
  ::chmod(path_.c_str(), 0600);
  struct stat st;
  if (::stat(path_.c_str(), &st) == 0) {
    socketDevice_ = st.st_dev;
    socketInode_ = st.st_ino;
  }
  lock.Release();

  listenFd_ = fd;
  stopFd_ = ::eventfd(0, EFD_CLOEXEC);
  acceptor_ = std::thread([this] { AcceptLoop(); });
  return true;
}

bool InstanceRegistry::PeerRunning() const {
  // The owner would otherwise reach its own socket and count itself as a peer.
  if (Owner()) return false;
  const int fd = Connect();
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

std::optional<std::string> InstanceRegistry::Ask(const std::string& request,
                                                 int timeoutMs) const {
  if (request.find_first_of("\r\n") != std::string::npos) return std::nullopt;
  // One deadline for the call, the request and the reply.
  const long long deadline = NowMs() + timeoutMs;
  const int fd = ConnectWithin(path_, timeoutMs);
  if (fd < 0) {
    if (errno == ETIMEDOUT) ToldNoAnswer(path_, toldNoAnswer_);
    return std::nullopt;
  }
  std::optional<std::string> reply;
  if (SendAll(fd, request + "\n", deadline))
    reply = ReadLine(fd, static_cast<int>(std::max(0LL, deadline - NowMs())));
  if (!reply) ToldNoAnswer(path_, toldNoAnswer_);
  ::close(fd);
  return reply;
}

void InstanceRegistry::AcceptLoop() {
  for (;;) {
    pollfd fds[2] = {{static_cast<int>(listenFd_), POLLIN, 0}, {static_cast<int>(stopFd_), POLLIN, 0}};
    const int ready = ::poll(fds, 2, -1);
    if (ready < 0 && errno == EINTR) continue;
    // The stop signal goes before new connections. Its count is not read back, so it stays
    // readable.
    if (ready < 0 || (fds[1].revents & POLLIN) != 0) return;
    if ((fds[0].revents & POLLIN) == 0) continue;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    if (!SameUser(fd)) {
      ::close(fd);
      continue;
    }
    Receive(fd);
  }
}

std::optional<std::string> InstanceRegistry::ReadRequest(intptr_t connection) {
  // Runs on the acceptor thread: a silent peer holds up later connections, and the join in
  // Release, for about one second at most.
  return ReadLine(static_cast<int>(connection), kReceiveTimeoutMs);
}

void InstanceRegistry::ReplyAndClose(intptr_t connection, const std::string& line) {
  // A later copy that stopped reading gets its reply for a moment, not for ever.
  const int fd = static_cast<int>(connection);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  SendAll(fd, line, NowMs() + kReceiveTimeoutMs);
  ::close(static_cast<int>(connection));
}

void InstanceRegistry::CloseConnection(intptr_t connection) { ::close(static_cast<int>(connection)); }

void InstanceRegistry::Release() {
  if (!Owner()) return;
  if (stopFd_ >= 0) {
    const uint64_t one = 1;
    while (::write(stopFd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
  }
  if (acceptor_.joinable()) acceptor_.join();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Pending& p : pending_) ::close(p.fd);
    pending_.clear();
    wake_ = nullptr;
  }
  // A later copy may have replaced a socket we thought was ours; leave its one alone.
  struct stat st;
  if (::stat(path_.c_str(), &st) == 0 && st.st_dev == socketDevice_ &&
      st.st_ino == socketInode_) {
    ::unlink(path_.c_str());
  }
  ::close(listenFd_);
  listenFd_ = -1;
  if (stopFd_ >= 0) ::close(stopFd_);
  stopFd_ = -1;
}

}  // namespace kernel
