// The figures of the running system on Linux, from /proc files held open.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string>

#include "platform/kernel/coarse_clock.h"
#include "platform/kernel/system_sample.h"

namespace kernel {
namespace {

// A /proc file opened once and re-read from its start for every sample.
class ProcFile {
 public:
  explicit ProcFile(const char* path) : path_(path) {}
  ~ProcFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  std::optional<std::string_view> Read() {
    if (fd_ < 0) fd_ = ::open(path_, O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return std::nullopt;
    ssize_t n;
    do {
      n = ::pread(fd_, buffer_, sizeof buffer_ - 1, 0);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
      ::close(fd_);
      fd_ = -1;
      return std::nullopt;
    }
    return std::string_view(buffer_, static_cast<size_t>(n));
  }

 private:
  const char* path_;
  int fd_ = -1;
  char buffer_[4096];  // meminfo's MemAvailable is within its first lines
};

struct ProcReader {
  std::mutex mutex;
  ProcFile meminfo{"/proc/meminfo"};
  ProcFile fileNr{"/proc/sys/fs/file-nr"};
  ProcFile loadavg{"/proc/loadavg"};
  ProcFile threadsMax{"/proc/sys/kernel/threads-max"};

  static ProcReader& Instance() {
    static ProcReader reader;
    return reader;
  }

  uint64_t FreeBytes() {
    std::lock_guard<std::mutex> lock(mutex);
    const std::optional<std::string_view> text = meminfo.Read();
    return text ? ParseMemAvailable(*text).value_or(0) : 0;
  }

  // The thread limit is a setting only the administrator changes, and a read of it costs
  // nearly as much as one of meminfo: it is read again once a minute.
  std::optional<uint64_t> threadLimit;
  long long threadLimitAt = 0;
  static constexpr long long kLimitRecheckNs = 60'000'000'000LL;

  std::optional<uint64_t> ThreadLimit() {
    const long long now = CoarseNowNs();
    if (!threadLimit || now - threadLimitAt >= kLimitRecheckNs) {
      const auto text = threadsMax.Read();
      threadLimit = text ? ParseNumber(*text) : std::nullopt;
      threadLimitAt = now;
    }
    return threadLimit;
  }

  unsigned FreeResources() {
    std::lock_guard<std::mutex> lock(mutex);
    std::optional<TableUse> files;
    if (const auto text = fileNr.Read()) files = ParseFileNr(*text);
    std::optional<TableUse> tasks;
    const auto load = loadavg.Read();
    const std::optional<uint64_t> used = load ? ParseLoadavgThreads(*load) : std::nullopt;
    const std::optional<uint64_t> limit = ThreadLimit();
    if (used && limit) tasks = TableUse{*used, *limit};
    return FreeResourcesPercent(files, tasks);
  }
};

}  // namespace

uint64_t SampleFreeBytes() { return ProcReader::Instance().FreeBytes(); }

unsigned SampleFreeResources() { return ProcReader::Instance().FreeResources(); }

}  // namespace kernel
