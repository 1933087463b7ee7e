// Free memory and free system resources from the kernel's /proc text. The parsing is
// pure, so it can be fed any text; the reader keeps its files open and re-reads them from
// offset 0, so one sample costs a few system calls.
#pragma once

#include <cstdint>
#include <initializer_list>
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
// The scarcer of two tables; one that could not be read is left out, and with neither
// the figure is 100.
unsigned FreeResourcesPercent(const std::optional<TableUse>& a, const std::optional<TableUse>& b);
// The same rule over any number of pools: the free share of the scarcest.
unsigned ScarcestFreePercent(std::initializer_list<std::optional<TableUse>> pools);

// The free resources a test's sampler gives in place of every pool (see SetSampler).
std::optional<unsigned> SampledFreeResources();

// The running system's figures: the free bytes GetFreeSpace gives, and the kernel's part
// of GetFreeSystemResources (USER's), the free share of the scarcer of its pools that
// running programs use up (on Linux tasks and open files, on Windows the GDI and USER
// object quotas).
uint64_t SampleFreeBytes();
unsigned SampleFreeResources();

}  // namespace kernel
