#include "platform/kernel/coarse_clock.h"

#include "platform/kernel/win32_api.h"

namespace kernel {

// The tick count is kept by the system as it ticks: reading it costs no call into it.
long long CoarseNowNs() { return static_cast<long long>(GetTickCount64()) * 1'000'000LL; }

}  // namespace kernel
