#include "platform/host/press_clock.h"

namespace host {

uint32_t PressClock::Stamp(uint32_t serverMs, uint32_t nowMs) {
  // The smallest difference seen (an event read at once) is the best guess of the offset.
  // A better guess is taken only after a pause in the input: moving the offset between two
  // presses of a double click would shorten or even reverse the gap between them.
  const uint32_t seen = nowMs - serverMs;
  const bool paused = serverMs - lastServerMs_ >= kSettleMs;
  if (!known_ || (paused && static_cast<int32_t>(seen - offset_) < 0)) {
    offset_ = seen;
    known_ = true;
  }
  lastServerMs_ = serverMs;
  const uint32_t stamp = serverMs + offset_;
  return stamp ? stamp : 1;
}

}  // namespace host
