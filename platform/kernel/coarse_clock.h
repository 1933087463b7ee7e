// Time for rechecks and refreshes: a coarse monotonic clock, read without a system call
// and as fine as the system's tick (a few milliseconds), which is all an interval of
// milliseconds to minutes needs.
#pragma once

namespace kernel {

long long CoarseNowNs();

}  // namespace kernel
