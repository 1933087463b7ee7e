// The registry of running copies on Windows: a named mutex in the session's namespace
// says whether a copy runs (the system drops it with a crashed copy), and a named pipe
// of the session carries a later copy's requests to the first.
#include "platform/kernel/instance_registry.h"

#include <cstdlib>

#include "platform/kernel/win32_api.h"

namespace kernel {
namespace {

constexpr size_t kMaxLine = 4096;
constexpr int kReceiveTimeoutMs = 1000;
constexpr const char* kPipePrefix = "\\\\.\\pipe\\";

HANDLE AsHandle(intptr_t h) { return reinterpret_cast<HANDLE>(h); }
intptr_t AsNumber(HANDLE h) { return reinterpret_cast<intptr_t>(h); }

// The mutex is named after the pipe, in the session's own namespace.
std::string MutexName(const std::string& pipe) {
  std::string name = pipe.rfind(kPipePrefix, 0) == 0 ? pipe.substr(9) : pipe;
  for (char& c : name)
    if (c == '\\') c = '-';
  return "Local\\" + name;
}

// Waits for an overlapped transfer; cancels it when the time is up.
bool Finish(HANDLE h, OVERLAPPED& ov, BOOL started, DWORD* done, DWORD timeoutMs) {
  if (!started && GetLastError() != ERROR_IO_PENDING) return false;
  if (WaitForSingleObject(ov.hEvent, timeoutMs) != WAIT_OBJECT_0) {
    CancelIo(h);
    GetOverlappedResult(h, &ov, done, TRUE);
    return false;
  }
  return GetOverlappedResult(h, &ov, done, FALSE) != 0;
}

// Reads up to the first '\n' within the time left; nothing on timeout, EOF or a line of
// more than kMaxLine characters, however its bytes arrive.
std::optional<std::string> ReadLine(HANDLE h, int timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
  OVERLAPPED ov{};
  ov.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::optional<std::string> result;
  std::string line;
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) break;
    char chunk[512];
    DWORD n = 0;
    ResetEvent(ov.hEvent);
    const BOOL started = ReadFile(h, chunk, sizeof chunk, nullptr, &ov);
    if (!Finish(h, ov, started, &n, static_cast<DWORD>(deadline - now)) || n == 0) break;
    line.append(chunk, n);
    const size_t newline = line.find('\n');
    if (newline != std::string::npos) {
      if (newline <= kMaxLine) result = line.substr(0, newline);
      break;
    }
    if (line.size() > kMaxLine) break;
  }
  CloseHandle(ov.hEvent);
  return result;
}

bool SendAll(HANDLE h, const std::string& text) {
  OVERLAPPED ov{};
  ov.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  size_t sent = 0;
  while (sent < text.size()) {
    DWORD n = 0;
    ResetEvent(ov.hEvent);
    const BOOL started =
        WriteFile(h, text.data() + sent, static_cast<DWORD>(text.size() - sent), nullptr, &ov);
    if (!Finish(h, ov, started, &n, kReceiveTimeoutMs) || n == 0) break;
    sent += n;
  }
  CloseHandle(ov.hEvent);
  return sent == text.size();
}

HANDLE NewPipeInstance(const std::string& name) {
  return CreateNamedPipeA(
      name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
      PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
      PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr);
}

}  // namespace

InstanceRegistry::InstanceRegistry() : path_(DefaultSocketPath().value_or("")) {}

InstanceRegistry::InstanceRegistry(std::string socketPath) : path_(std::move(socketPath)) {}

InstanceRegistry::~InstanceRegistry() { Release(); }

bool InstanceRegistry::IsPrivateFolder(const std::string& folder) {
  // The user's own profile folders are private by their access lists.
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES && !CreateDirectoryA(folder.c_str(), nullptr))
    return false;
  const DWORD now = GetFileAttributesA(folder.c_str());
  return now != INVALID_FILE_ATTRIBUTES && (now & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
         (now & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

std::optional<std::string> InstanceRegistry::DefaultSocketPath() {
  // One registry per user and logon session: a pipe is seen by every session otherwise.
  DWORD session = 0;
  ProcessIdToSessionId(GetCurrentProcessId(), &session);
  char user[257] = {};
  DWORD size = sizeof user;
  if (!GetUserNameA(user, &size)) return std::nullopt;
  std::string name = std::string(kPipePrefix) + "trelvio-" + std::to_string(session) + "-";
  for (const char* p = user; *p; ++p)
    name += (*p == '\\' || *p == '/') ? '-' : *p;
  return name;
}

intptr_t InstanceRegistry::Connect() const {
  if (path_.empty()) return -1;
  for (int attempt = 0; attempt < 50; ++attempt) {
    HANDLE h = CreateFileA(path_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                           OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (h != INVALID_HANDLE_VALUE) return AsNumber(h);
    const DWORD error = GetLastError();
    if (error == ERROR_PIPE_BUSY) {
      // Every instance is busy with another copy: wait a little for the next.
      if (!WaitNamedPipeA(path_.c_str(), 1000)) break;
    } else if (error == ERROR_FILE_NOT_FOUND && PeerRunning()) {
      // A copy that has just started is not listening yet.
      Sleep(20);
    } else {
      break;
    }
  }
  return -1;
}

bool InstanceRegistry::Claim() {
  if (Owner()) return true;
  if (path_.empty()) return true;
  HANDLE mutex = CreateMutexA(nullptr, FALSE, MutexName(path_).c_str());
  if (mutex == nullptr) return true;  // no registry for us: we count as the first
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return false;
  }
  listenFd_ = AsNumber(mutex);
  stopFd_ = AsNumber(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  acceptor_ = std::thread([this] { AcceptLoop(); });
  return true;
}

bool InstanceRegistry::PeerRunning() const {
  if (Owner() || path_.empty()) return false;
  HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, MutexName(path_).c_str());
  if (mutex == nullptr) return false;
  CloseHandle(mutex);
  return true;
}

std::optional<std::string> InstanceRegistry::Ask(const std::string& request,
                                                 int timeoutMs) const {
  if (request.find_first_of("\r\n") != std::string::npos) return std::nullopt;
  const intptr_t h = Connect();
  if (h < 0) return std::nullopt;
  std::optional<std::string> reply;
  if (SendAll(AsHandle(h), request + "\n")) reply = ReadLine(AsHandle(h), timeoutMs);
  CloseHandle(AsHandle(h));
  return reply;
}

void InstanceRegistry::AcceptLoop() {
  OVERLAPPED ov{};
  ov.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  // A copy that asks before this instance exists waits for it (Connect).
  HANDLE pipe = NewPipeInstance(path_);
  for (;;) {
    if (pipe == INVALID_HANDLE_VALUE) break;
    ResetEvent(ov.hEvent);
    bool connected = ConnectNamedPipe(pipe, &ov) != 0;
    if (!connected) {
      const DWORD error = GetLastError();
      if (error == ERROR_PIPE_CONNECTED) {
        connected = true;
      } else if (error == ERROR_IO_PENDING) {
        HANDLE waits[2] = {ov.hEvent, AsHandle(stopFd_)};
        const DWORD which = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
        if (which != WAIT_OBJECT_0) {
          CancelIo(pipe);
          CloseHandle(pipe);
          break;
        }
        DWORD ignored = 0;
        connected = GetOverlappedResult(pipe, &ov, &ignored, FALSE) != 0;
      }
    }
    // The next instance listens before this one is read, so a copy that comes meanwhile
    // finds the pipe.
    HANDLE next = NewPipeInstance(path_);
    if (connected) {
      Receive(AsNumber(pipe));
    } else {
      CloseHandle(pipe);
    }
    pipe = next;
  }
  CloseHandle(ov.hEvent);
}

std::optional<std::string> InstanceRegistry::ReadRequest(intptr_t connection) {
  return ReadLine(AsHandle(connection), kReceiveTimeoutMs);
}

void InstanceRegistry::ReplyAndClose(intptr_t connection, const std::string& line) {
  SendAll(AsHandle(connection), line);
  FlushFileBuffers(AsHandle(connection));
  DisconnectNamedPipe(AsHandle(connection));
  CloseHandle(AsHandle(connection));
}

void InstanceRegistry::CloseConnection(intptr_t connection) { CloseHandle(AsHandle(connection)); }

void InstanceRegistry::Release() {
  if (!Owner()) return;
  if (stopFd_ >= 0) SetEvent(AsHandle(stopFd_));
  if (acceptor_.joinable()) acceptor_.join();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Pending& p : pending_) CloseHandle(AsHandle(p.fd));
    pending_.clear();
  }
  CloseHandle(AsHandle(listenFd_));
  listenFd_ = -1;
  if (stopFd_ >= 0) CloseHandle(AsHandle(stopFd_));
  stopFd_ = -1;
}

}  // namespace kernel
