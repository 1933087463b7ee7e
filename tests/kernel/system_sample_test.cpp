// Free memory and free system resources: parsing of /proc text, the percentage rule and
// the sampler seam.
#include <string>

#include "platform/kernel/kernel.h"
#include "platform/kernel/system_sample.h"
#include "tests/kernel/kernel_fixture.h"

namespace {

using kernel::TableUse;

// Checks the figures for free memory and free system resources from the bottom up: the parsers for
// /proc text, the percentage for one table, the choice among several tables, and last the live
// calls. The parsers take strings and the percentage rules take plain numbers, so all but the last
// test run on fixed input. Text that doesn't parse gives an empty optional instead of a zero,
// which would pass for an exhausted pool.
TEST(SystemSample, MemAvailableInBytes) {
  const std::string meminfo =
      "MemTotal:       16315856 kB\nMemFree:         1026964 kB\n"
      "MemAvailable:    9876543 kB\nBuffers:          345096 kB\nCached:          8123456 kB\n";
  // The three fallback fields would add up to 9495516 kB here, so this result shows that
  // MemAvailable is preferred when present.
  EXPECT_EQ(kernel::ParseMemAvailable(meminfo), 9876543ull * 1024);
  // Far beyond 32 bits: 3 TiB.
  EXPECT_EQ(kernel::ParseMemAvailable("MemAvailable: 3221225472 kB\n"), 3298534883328ull);
  // Older kernels: free + buffers + cache.
  EXPECT_EQ(kernel::ParseMemAvailable("MemFree: 100 kB\nBuffers: 20 kB\nCached: 3 kB\n"),
            123ull * 1024);
  EXPECT_EQ(kernel::ParseMemAvailable("MemAvailableX: 5 kB\nnothing here"), std::nullopt);
  EXPECT_EQ(kernel::ParseMemAvailable("MemAvailable: lots\n"), std::nullopt);
  EXPECT_EQ(kernel::ParseMemAvailable(""), std::nullopt);
}

TEST(SystemSample, KernelTables) {
  const auto files = kernel::ParseFileNr("1632\t0\t9223372036854775807\n");
  ASSERT_TRUE(files);
  EXPECT_EQ(files->used, 1632u);
  EXPECT_EQ(files->limit, 9223372036854775807ull);
  const auto older = kernel::ParseFileNr("3000 1000 10000\n");
  ASSERT_TRUE(older);
  // The second field counts handles that are allocated but free, so 3000 less 1000 are in use.
  EXPECT_EQ(older->used, 2000u);
  EXPECT_FALSE(kernel::ParseFileNr("12 0\n"));

  EXPECT_EQ(kernel::ParseLoadavgThreads("0.20 0.18 0.12 1/80 11206\n"), 80u);
  EXPECT_EQ(kernel::ParseLoadavgThreads("0.20 0.18 0.12 12/34567 1\n"), 34567u);
  EXPECT_EQ(kernel::ParseLoadavgThreads("0.20 0.18 0.12\n"), std::nullopt);
  // The thread total is the number after the slash; a field without a slash is refused instead of
  // being taken for the total.
  EXPECT_EQ(kernel::ParseLoadavgThreads("0.20 0.18 0.12 80 11206\n"), std::nullopt);
  EXPECT_EQ(kernel::ParseNumber("126987\n"), 126987u);
  EXPECT_EQ(kernel::ParseNumber("x"), std::nullopt);
}

// Numbers up to the largest 64-bit value read exactly; one beyond stays at the largest.
TEST(SystemSample, NumbersAtTheEndOfTheRange) {
  const struct {
    const char* text;
    uint64_t value;
  } cases[] = {
      {"1844674407370955161", 1844674407370955161ull},   // a tenth of the largest
      {"1844674407370955162", 1844674407370955162ull},
      {"18446744073709551614", 18446744073709551614ull},
      {"18446744073709551615", 18446744073709551615ull},  // the largest
      {"18446744073709551616", 18446744073709551615ull},  // one beyond
      {"99999999999999999999", 18446744073709551615ull},
      {"184467440737095516150", 18446744073709551615ull},
  };
  for (const auto& c : cases) EXPECT_EQ(kernel::ParseNumber(c.text), c.value) << c.text;
  EXPECT_EQ(kernel::ParseLoadavgThreads("0.20\t0.18 0.12\t3/81 11206\n"), 81u);
}

TEST(SystemSample, FreeShareRoundsDownAndTakesTheScarcerTable) {
  struct Case {
    TableUse table;
    unsigned percent;
  };
  const Case cases[] = {
      {{50, 200}, 75},  {{1, 3}, 66},     {{0, 7}, 100}, {{7, 7}, 0},
      {{9, 7}, 0},      {{0, 0}, 0},      {{1632, 9223372036854775807ull}, 99},
      {{0, 18446744073709551615ull}, 100},
      // Around the largest free count whose hundredfold fits in 64 bits.
      {{0, 184467440737095516ull}, 100},
      {{0, 184467440737095517ull}, 100},
      {{1, 184467440737095518ull}, 99},
      {{184467440737095517ull, 368934881474191034ull}, 50},
      {{184467440737095516ull, 368934881474191033ull}, 50},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kernel::FreePercent(c.table), c.percent) << c.table.used << "/" << c.table.limit;
  }
}

// The window system's client slots, the kernel's tasks and its open files: the figure is
// the free share of whichever is scarcest, a pool that can't be read drops out.
TEST(SystemSample, TheScarcestPoolGivesTheFigure) {
  // An empty optional is a pool that couldn't be read and is passed over; with none left the
  // answer is 100. For the first row, 193 of 256 slots are free, which is 75.4 and cut to 75,
  // below the 99 of both other pools.
  const std::optional<TableUse> none;
  struct Case {
    const char* what;
    std::optional<TableUse> slots, tasks, files;
    unsigned percent;
  } cases[] = {
      {"slots scarcest", TableUse{63, 256}, TableUse{400, 126987},
       TableUse{1632, 9223372036854775807ull}, 75},
      {"a quiet server", TableUse{4, 256}, TableUse{400, 126987},
       TableUse{1632, 9223372036854775807ull}, 98},
      {"tasks scarcest", TableUse{10, 256}, TableUse{60, 100}, TableUse{10, 100}, 40},
      {"files scarcest", TableUse{10, 256}, TableUse{10, 100}, TableUse{90, 100}, 10},
      {"no slot left", TableUse{256, 256}, TableUse{1, 100}, TableUse{1, 100}, 0},
      {"no X-Resource: the kernel's share", none, TableUse{60, 100}, TableUse{10, 100}, 40},
      {"only the slots", TableUse{128, 256}, none, none, 50},
      {"nothing readable", none, none, none, 100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kernel::ScarcestFreePercent({c.slots, c.tasks, c.files}), c.percent) << c.what;
}

// The low 32 bits of this size are all zero, so a result narrowed on its way would come out as 0.
kernel::SystemSample Fixed() { return {5ull << 32, 42}; }

TEST(SystemSample, SamplerSeamReplacesAndRestores) {
  kernel::SetSampler(&Fixed);
  EXPECT_EQ(win::GetFreeSpace(0), 5ull << 32);
  EXPECT_EQ(kernel::SampledFreeResources(), 42u);
  // The sampler is shared by the whole process, so it has to be taken out again before the real
  // figures are read below.
  kernel::SetSampler(nullptr);
  EXPECT_EQ(kernel::SampledFreeResources(), std::nullopt);
  // The real figures of this machine, read twice through the files kept open.
  for (int i = 0; i < 2; ++i) {
    EXPECT_GT(win::GetFreeSpace(0), 0u);
    EXPECT_LE(kernel::SampleFreeResources(), 100u);
    EXPECT_GT(kernel::SampleFreeResources(), 0u);
  }
}

}  // namespace
