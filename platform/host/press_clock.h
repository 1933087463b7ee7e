// Mouse button events carry the X server's time of the press; double clicks are timed by
// the gap between two of them, whenever the program gets to read them. PressClock puts
// those times on the program's own clock by one offset between the two clocks.
#pragma once

#include <cstdint>

namespace host {

class PressClock {
 public:
  // The event that the server stamped serverMs, read at nowMs on our clock: its time on our
  // clock, never 0 (0 means "no time"). Two presses less than kSettleMs apart always get the
  // server's own gap between them, however late each was read.
  uint32_t Stamp(uint32_t serverMs, uint32_t nowMs);

  // Longer than any double-click time.
  static constexpr uint32_t kSettleMs = 2000;

 private:
  uint32_t offset_ = 0;
  uint32_t lastServerMs_ = 0;
  bool known_ = false;
};

}  // namespace host
