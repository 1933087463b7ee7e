// The per-user registry of running copies: the first copy owns a Unix stream socket, a
// later copy connects to it and asks short text requests that the first copy answers on
// its own thread. It knows nothing of windows; the requests are the caller's business.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace kernel {

class InstanceRegistry {
 public:
  // The registry at the per-user socket (DefaultSocketPath); without a safe place for it,
  // every copy counts as the first.
  InstanceRegistry();
  explicit InstanceRegistry(std::string socketPath);
  ~InstanceRegistry();
  InstanceRegistry(const InstanceRegistry&) = delete;
  InstanceRegistry& operator=(const InstanceRegistry&) = delete;

  // $XDG_RUNTIME_DIR/trelvio.sock, else trelvio.sock in a private /tmp/trelvio-<uid>/,
  // else in the settings folder: the first of them that is a folder of ours alone (owner
  // and mode checked) and gives a path short enough for a socket. A place passed over,
  // and the want of any, are told on stderr; with none, nothing.
  static std::optional<std::string> DefaultSocketPath();
  // The same choice among a given runtime folder (null when unset), the folder that
  // holds trelvio-<uid> (/tmp) and our own folder.
  static std::optional<std::string> SocketPathFor(const char* runtimeDir,
                                                  const std::string& tmpFolder,
                                                  const std::string& ownFolder);
  // Makes `folder` (mode 0700) when missing; true when it is a real folder owned by us
  // with no group or other permissions.
  static bool IsPrivateFolder(const std::string& folder);

  // True when this copy now owns the registry, or when there is no place for one; false
  // when a live copy of the same user holds it, also one that is stopped or hung and takes
  // no call (told on stderr). A socket left by a crashed copy is taken over; one another
  // user listens on is no copy of ours (told on stderr). Ends within a few seconds
  // whatever the running copy does: no call and no wait for the lock blocks for long.
  bool Claim();
  bool Owner() const { return listenFd_ >= 0; }

  // Whether another live copy of this user answers on the socket.
  bool PeerRunning() const;
  // Sends one request line to the owner and waits up to timeoutMs, the call included, for
  // its reply line. Nothing when no copy answers in time (told on stderr once a run), or
  // the request holds a line break.
  std::optional<std::string> Ask(const std::string& request, int timeoutMs) const;

  // Called on the registry's thread whenever a request is waiting to be served.
  void SetWake(std::function<void()> wake);
  // Answers every waiting request with handler's reply (cut at its first line break);
  // gives the number served. Call it on the thread that owns the state asked about.
  int ServePending(const std::function<std::string(const std::string&)>& handler);

  // Stops serving and removes the socket, if it is still the one this copy made.
  void Release();

 private:
  // Descriptors on Linux, handles on Windows: the listening socket or the session's
  // mutex, what stops the acceptor, and each waiting connection.
  struct Pending {
    intptr_t fd;
    std::string request;
  };
  intptr_t Connect() const;
  void AcceptLoop();
  void Receive(intptr_t fd);
  // The system's side of a waiting connection: its request line (nothing when it closed or
  // timed out), a reply line sent before it is closed, or only closed.
  static std::optional<std::string> ReadRequest(intptr_t connection);
  static void ReplyAndClose(intptr_t connection, const std::string& line);
  static void CloseConnection(intptr_t connection);

  std::string path_;
  intptr_t listenFd_ = -1;
  intptr_t stopFd_ = -1;
  uint64_t socketDevice_ = 0;
  uint64_t socketInode_ = 0;
  std::thread acceptor_;
  std::mutex mutex_;
  std::deque<Pending> pending_;
  std::function<void()> wake_;
  mutable bool toldNoAnswer_ = false;  // the user heard that the running copy is silent
};

}  // namespace kernel
