// What an idle program lets go of: once the user has left it alone for a second (or since
// start-up), the font look-ups and the pages that start-up, menus and dialogs left
// resident go back, once per quiet spell, before the long sleeps of the idle ticks.
#include <algorithm>
#include <cstdint>

#include "platform/gdi/font.h"
#include "platform/kernel/memory_trim.h"
#include "platform/user/user.h"
#include "platform/user/windows/wm.h"

namespace user {

namespace {

constexpr uint32_t kSettledMs = 1000;

struct QuietSpell {
  bool begun = false;     // the loop has waited, or input has come, since the reset
  uint32_t since = 0;     // the host's clock at start-up or at the last input
  bool released = false;  // this spell's release is done
};

QuietSpell spell;

}  // namespace

void NoteHostActivity(const host::Event& e) {
  // Another thread's work for the loop is not the user's doing.
  if (e.type == host::EventType::Wake || e.type == host::EventType::None) return;
  spell.begun = true;
  spell.since = host::Current().NowMs();
  spell.released = false;
}

int WaitTimeout() {
  if (spell.released) return MsUntilNextTimer();
  const uint32_t now = host::Current().NowMs();
  if (!spell.begun) {
    spell.begun = true;
    spell.since = now;
  }
  const uint32_t quiet = now - spell.since;
  if (quiet >= kSettledMs) {
    gdi::ReleaseFontLookups();
    kernel::ReleaseUnusedPages();
    spell.released = true;
    return MsUntilNextTimer();
  }
  // The wait ends when the spell settles, if no timer ends it before: one wake-up more
  // after a burst of input at most, none on the idle ticks after it.
  const int left = static_cast<int>(kSettledMs - quiet);
  const int timer = MsUntilNextTimer();
  return timer < 0 ? left : std::min(timer, left);
}

void ResetIdleRelease() { spell = QuietSpell{}; }

}  // namespace user
