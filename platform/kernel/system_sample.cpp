#include "platform/kernel/system_sample.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/kernel/kernel.h"

namespace kernel {
namespace {

std::string_view SkipBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// Decimal digits at the front of `s`, consumed.
std::optional<uint64_t> TakeNumber(std::string_view& s) {
  s = SkipBlanks(s);
  if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;
  uint64_t n = 0;
  // Below a tenth of the largest value no digit can overflow: only then is it checked
  // (file-nr's limit is a number of nineteen digits, read every second).
  constexpr uint64_t kTenth = UINT64_MAX / 10;
  while (!s.empty() && s.front() >= '0' && s.front() <= '9') {
    const uint64_t digit = static_cast<uint64_t>(s.front() - '0');
    if (n < kTenth) n = n * 10 + digit;
    else n = n > (UINT64_MAX - digit) / 10 ? UINT64_MAX : n * 10 + digit;
    s.remove_prefix(1);
  }
  return n;
}

// The kB figure of a "Name:   1234 kB" line of meminfo, in bytes.
std::optional<uint64_t> MeminfoField(std::string_view meminfo, std::string_view name) {
  size_t pos = 0;
  while (pos < meminfo.size()) {
    size_t end = meminfo.find('\n', pos);
    if (end == std::string_view::npos) end = meminfo.size();
    std::string_view line = meminfo.substr(pos, end - pos);
    pos = end + 1;
    // The colon must follow at once, so a name that only begins a longer key does not match; the
    // size test keeps that index in range.
    if (line.size() > name.size() && line.substr(0, name.size()) == name &&
        line[name.size()] == ':') {
      line.remove_prefix(name.size() + 1);
      std::optional<uint64_t> kb = TakeNumber(line);
      if (!kb) return std::nullopt;
      return *kb > UINT64_MAX / 1024 ? UINT64_MAX : *kb * 1024;
    }
  }
  return std::nullopt;
}

std::atomic<SystemSample (*)()> g_sampler{nullptr};

}  // namespace

std::optional<uint64_t> ParseMemAvailable(std::string_view meminfo) {
  if (std::optional<uint64_t> available = MeminfoField(meminfo, "MemAvailable")) {
    return available;
  }
  const auto free = MeminfoField(meminfo, "MemFree");
  if (!free) return std::nullopt;
  return *free + MeminfoField(meminfo, "Buffers").value_or(0) +
         MeminfoField(meminfo, "Cached").value_or(0);
}

std::optional<TableUse> ParseFileNr(std::string_view fileNr) {
  const std::optional<uint64_t> allocated = TakeNumber(fileNr);
  const std::optional<uint64_t> unused = TakeNumber(fileNr);
  const std::optional<uint64_t> limit = TakeNumber(fileNr);
  if (!allocated || !unused || !limit) return std::nullopt;
  // Capping unused at allocated keeps the unsigned subtraction from wrapping: "1024 24 9000" gives
  // 1000 used of 9000, and "5 9 100" gives 0 used.
  return TableUse{*allocated - std::min(*unused, *allocated), *limit};
}

std::optional<uint64_t> ParseLoadavgThreads(std::string_view loadavg) {
  // "0.20 0.18 0.12 1/80 11206": the fourth field holds running/total.
  for (int field = 0; field < 3; ++field) {
    loadavg = SkipBlanks(loadavg);
    size_t blank = 0;
    while (blank < loadavg.size() && loadavg[blank] != ' ' && loadavg[blank] != '\t') ++blank;
    if (blank == loadavg.size()) return std::nullopt;
    loadavg.remove_prefix(blank);
  }
  if (!TakeNumber(loadavg) || loadavg.empty() || loadavg.front() != '/') return std::nullopt;
  loadavg.remove_prefix(1);
  return TakeNumber(loadavg);
}

std::optional<uint64_t> ParseNumber(std::string_view text) { return TakeNumber(text); }

unsigned FreePercent(const TableUse& table) {
  if (table.limit == 0 || table.used >= table.limit) return 0;
  // The file limit may be close to 2^63, so the product may need more than 64 bits; the
  // wider division is done only then.
  const uint64_t free = table.limit - table.used;
  if (free <= UINT64_MAX / 100) return static_cast<unsigned>(free * 100 / table.limit);
  return static_cast<unsigned>(static_cast<unsigned __int128>(free) * 100 / table.limit);
}

unsigned ScarcestFreePercent(std::initializer_list<std::optional<TableUse>> pools) {
  unsigned percent = 100;
  for (const std::optional<TableUse>& pool : pools)
    if (pool) percent = std::min(percent, FreePercent(*pool));
  return percent;
}

unsigned FreeResourcesPercent(const std::optional<TableUse>& a, const std::optional<TableUse>& b) {
  return ScarcestFreePercent({a, b});
}

std::optional<unsigned> SampledFreeResources() {
  // One load serves both the test and the call, so a SetSampler(nullptr) in between cannot leave a
  // null pointer to call.
  if (auto* sampler = g_sampler.load()) return std::min(sampler().freeResourcesPercent, 100u);
  return std::nullopt;
}

void SetSampler(SystemSample (*sampler)()) { g_sampler.store(sampler); }

}  // namespace kernel

namespace win {

uint64_t GetFreeSpace(UINT flags) {
  if (auto* sampler = kernel::g_sampler.load()) return sampler().freeBytes;
  return kernel::SampleFreeBytes();
}

}  // namespace win
