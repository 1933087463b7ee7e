// Free memory and free system resources from the kernel's /proc text. The parsing is
// pure, so it can be fed any text; the reader keeps its files open and re-reads them from
// offset 0, so one sample costs a few system calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kernel {

// MemAvailable of /proc/meminfo in bytes; MemFree + Buffers + Cached from kernels that
// do not give it; nothing when neither is there.
std::optional<uint64_t> ParseMemAvailable(std::string_view meminfo);

struct TableUse {
  uint64_t used = 0;
  uint64_t limit = 0;
};
// /proc/sys/fs/file-nr: "allocated unused max"; in use is allocated - unused.
std::optional<TableUse> ParseFileNr(std::string_view fileNr);
// The thread total of /proc/loadavg's fourth field "running/total".
std::optional<uint64_t> ParseLoadavgThreads(std::string_view loadavg);
// A single decimal number such as /proc/sys/kernel/threads-max.
std::optional<uint64_t> ParseNumber(std::string_view text);

// The free share of a table in per cent, rounded down, 0 to 100.
unsigned FreePercent(const TableUse& table);
// The scarcer of the two tables; one that could not be read is left out, and with
// neither the figure is 100.
unsigned FreeResourcesPercent(const std::optional<TableUse>& files,
                              const std::optional<TableUse>& tasks);

// The running system's figures, as GetFreeSpace and GetFreeSystemResources give them.
uint64_t SampleFreeBytes();
unsigned SampleFreeResources();

}  // namespace kernel
