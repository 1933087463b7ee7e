#include "platform/kernel/instance_registry.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kernel {
namespace {

constexpr size_t kMaxLine = 4096;
constexpr int kReceiveTimeoutMs = 1000;

bool FillAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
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
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Reads up to the first '\n' within the time left; nothing on timeout, EOF or overflow.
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
    if (newline != std::string::npos) return line.substr(0, newline);
    if (line.size() > kMaxLine) return std::nullopt;
  }
}

bool SendAll(int fd, const std::string& text) {
  size_t sent = 0;
  while (sent < text.size()) {
    const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

InstanceRegistry::InstanceRegistry() : path_(DefaultSocketPath().value_or("")) {}

InstanceRegistry::InstanceRegistry(std::string socketPath) : path_(std::move(socketPath)) {}

InstanceRegistry::~InstanceRegistry() { Release(); }

bool InstanceRegistry::IsPrivateFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st;
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

std::optional<std::string> InstanceRegistry::DefaultSocketPath() {
  std::string folder;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') {
    folder = runtime;
  } else {
    folder = "/tmp/trelvio-" + std::to_string(::getuid());
    if (!IsPrivateFolder(folder)) return std::nullopt;
  }
  const std::string path = folder + "/trelvio.sock";
  sockaddr_un address;
  if (!FillAddress(path, address)) return std::nullopt;
  return path;
}

intptr_t InstanceRegistry::Connect() const {
  sockaddr_un address;
  if (!FillAddress(path_, address)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  if (!SameUser(fd)) {
    ::close(fd);
    errno = EPERM;
    return -1;
  }
  return fd;
}

bool InstanceRegistry::Claim() {
  if (Owner()) return true;
  sockaddr_un address;
  if (!FillAddress(path_, address)) return true;

  // Two copies starting together take turns, so only one of them may find the socket
  // stale and replace it.
  const std::string lockPath = path_ + ".lock";
  const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock >= 0) {
    while (::flock(lock, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  auto unlock = [lock] {
    if (lock >= 0) ::close(lock);
  };

  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    unlock();
    return true;
  }
  auto bindSocket = [&] {
    return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  };
  bool bound = bindSocket();
  if (!bound && errno == EADDRINUSE) {
    const int peer = Connect();
    if (peer >= 0) {
      ::close(peer);
      ::close(fd);
      unlock();
      return false;
    }
    if (errno == ECONNREFUSED || errno == ENOENT) {
      // Nobody listens: the socket of a copy that crashed.
      ::unlink(path_.c_str());
      bound = bindSocket();
    } else if (errno == EPERM) {
      // A socket we did not make and may not use: no registry for us.
      ::close(fd);
      unlock();
      return false;
    }
  }
  if (!bound || ::listen(fd, 8) != 0) {
    ::close(fd);
    unlock();
    return true;
  }
  ::chmod(path_.c_str(), 0600);
  struct stat st;
  if (::stat(path_.c_str(), &st) == 0) {
    socketDevice_ = st.st_dev;
    socketInode_ = st.st_ino;
  }
  unlock();

  listenFd_ = fd;
  stopFd_ = ::eventfd(0, EFD_CLOEXEC);
  acceptor_ = std::thread([this] { AcceptLoop(); });
  return true;
}

bool InstanceRegistry::PeerRunning() const {
  if (Owner()) return false;
  const int fd = Connect();
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

std::optional<std::string> InstanceRegistry::Ask(const std::string& request,
                                                 int timeoutMs) const {
  if (request.find_first_of("\r\n") != std::string::npos) return std::nullopt;
  const int fd = Connect();
  if (fd < 0) return std::nullopt;
  std::optional<std::string> reply;
  if (SendAll(fd, request + "\n")) reply = ReadLine(fd, timeoutMs);
  ::close(fd);
  return reply;
}

void InstanceRegistry::AcceptLoop() {
  for (;;) {
    pollfd fds[2] = {{static_cast<int>(listenFd_), POLLIN, 0}, {static_cast<int>(stopFd_), POLLIN, 0}};
    const int ready = ::poll(fds, 2, -1);
    if (ready < 0 && errno == EINTR) continue;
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
  return ReadLine(static_cast<int>(connection), kReceiveTimeoutMs);
}

void InstanceRegistry::ReplyAndClose(intptr_t connection, const std::string& line) {
  SendAll(static_cast<int>(connection), line);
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
