// The system's local time of day, behind the test seam of GetTimeOfDay.
#pragma once

#include "platform/kernel/kernel.h"

namespace kernel {

win::TimeOfDay SystemTimeOfDay();

}  // namespace kernel
