// The kernel's files the resource gauge samples (/proc/meminfo, /proc/sys/fs/file-nr,
// /proc/loadavg): any text gives a figure or none, and a share of a pool is a per cent.
#include "fuzz/fuzz_input.h"
#include "platform/kernel/system_sample.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  (void)kernel::ParseMemAvailable(text);
  (void)kernel::ParseLoadavgThreads(text);
  (void)kernel::ParseNumber(text);
  const std::optional<kernel::TableUse> files = kernel::ParseFileNr(text);
  if (files) FUZZ_EXPECT(kernel::FreePercent(*files) <= 100);
  FUZZ_EXPECT(kernel::ScarcestFreePercent({files, std::nullopt}) <= 100);
  return 0;
}
