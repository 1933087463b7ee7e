// Timers on the host's monotonic clock. A due timer gives one WM_TIMER and is scheduled
// again one period after it was due, not after it fired, so a late loop does not push its
// ticks later and later; periods missed whole (a long pause) are skipped, never queued.
#include <algorithm>
#include <vector>

#include "platform/user/user.h"
#include "platform/user/windows/wm.h"

namespace user {

namespace {

using TimerProc = void (*)(win::HWND, win::UINT, win::UINT, win::DWORD);

struct Timer {
  win::HWND hwnd = 0;
  win::UINT id = 0;
  uint32_t elapse = 0;
  uint32_t due = 0;
  TimerProc proc = nullptr;
};

std::vector<Timer>& Timers() {
  static std::vector<Timer> timers;
  return timers;
}

win::UINT nextThreadTimerId = 1;

// Signed distance on the wrapping 32-bit clock.
int32_t Until(uint32_t due, uint32_t now) { return static_cast<int32_t>(due - now); }

// The first time after now on the timer's own beat: due, then every elapse after it.
uint32_t NextDue(uint32_t due, uint32_t elapse, uint32_t now) {
  const uint32_t late = now - due;  // due <= now: the tick is being given
  return due + (late / elapse + 1) * elapse;
}

}  // namespace

bool NextTimerMessage(win::MSG* out, win::HWND hwnd, bool remove) {
  const uint32_t now = host::Current().NowMs();
  Timer* best = nullptr;
  for (Timer& t : Timers()) {
    if (hwnd && t.hwnd != hwnd) continue;
    if (Until(t.due, now) > 0) continue;
    if (!best || Until(t.due, best->due) < 0) best = &t;
  }
  if (!best) return false;
  *out = MakeMessage(best->hwnd, win::WM_TIMER, best->id, 0);
  if (remove) best->due = NextDue(best->due, best->elapse, now);
  return true;
}

int MsUntilNextTimer() {
  if (Timers().empty()) return -1;
  const uint32_t now = host::Current().NowMs();
  int32_t best = INT32_MAX;
  for (const Timer& t : Timers()) best = std::min(best, Until(t.due, now));
  return std::max<int32_t>(best, 0);
}

bool CallTimerProc(const win::MSG& msg) {
  for (const Timer& t : Timers()) {
    if (t.hwnd == msg.hwnd && t.id == msg.wParam && t.proc) {
      TimerProc proc = t.proc;
      proc(msg.hwnd, win::WM_TIMER, t.id, msg.time);
      return true;
    }
  }
  return false;
}

void KillWindowTimers(win::HWND hwnd) {
  auto& v = Timers();
  v.erase(std::remove_if(v.begin(), v.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
          v.end());
}

void ClearTimers() { Timers().clear(); }

}  // namespace user

namespace win {

UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, void* callback) {
  if (hwnd && !user::Find(hwnd)) return 0;
  if (!hwnd) {
    if (!callback) return 0;  // nobody would get it
    id = user::nextThreadTimerId++;
    if (user::nextThreadTimerId == 0) user::nextThreadTimerId = 1;
  }
  const uint32_t elapse = std::max<uint32_t>(elapseMs, 1);
  const uint32_t now = host::Current().NowMs();
  for (user::Timer& t : user::Timers()) {
    if (t.hwnd == hwnd && t.id == id) {
      t.elapse = elapse;
      t.due = now + elapse;
      t.proc = reinterpret_cast<user::TimerProc>(callback);
      return hwnd ? (id ? id : 1) : id;
    }
  }
  user::Timer t;
  t.hwnd = hwnd;
  t.id = id;
  t.elapse = elapse;
  t.due = now + elapse;
  t.proc = reinterpret_cast<user::TimerProc>(callback);
  user::Timers().push_back(t);
  // Windows returns the id for a window timer; 0 means failure, so id 0 still gives 1.
  return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  auto& v = user::Timers();
  auto it = std::find_if(v.begin(), v.end(),
                         [&](const user::Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == v.end()) return FALSE;
  v.erase(it);
  return TRUE;
}

}  // namespace win
