// GetFreeSystemResources: USER's figure, as in Windows, from the host's window-system pool
// and the kernel's tables.
#include <algorithm>
#include <optional>

#include "platform/host/host.h"
#include "platform/kernel/system_sample.h"
#include "platform/user/user.h"

namespace win {

UINT GetFreeSystemResources(UINT flags) {
  if (const std::optional<unsigned> sampled = kernel::SampledFreeResources()) return *sampled;
  std::optional<kernel::TableUse> slots;
  if (const std::optional<host::PoolUse> pool = host::Current().WindowSystemPool())
    slots = kernel::TableUse{pool->used, pool->limit};
  return std::min(kernel::ScarcestFreePercent({slots}), kernel::SampleFreeResources());
}

}  // namespace win
