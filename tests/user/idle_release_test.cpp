// Letting go when idle: the message loop hands back the font look-ups and unused pages
// once the user has left the program alone for a second, once per quiet spell, without
// waking an idle program more than its timer does.
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <vector>

#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"
#include "platform/host/headless/headless_host.h"
#include "platform/kernel/memory_trim.h"
#include "platform/user/user.h"
#include "platform/user/user_services.h"

namespace usertest {
namespace {

using namespace win;

// A host that sleeps as a desktop's does: a wait ends at the first input due before its
// timeout, at that input's time, else at the timeout. It notes every wait it is asked for.
class ScriptedHost : public host::HeadlessHost {
 public:
  struct Input {
    uint32_t at;  // from the start
    host::EventType type;
    int screenX, screenY;
  };
  struct Wait {
    uint32_t at;  // from the start
    long fontReleases, pageReleases;  // done before it, since the start
  };

  void Start(host::WindowId window, std::vector<Input> script) {
    window_ = window;
    start_ = NowMs();
    script_.assign(script.begin(), script.end());
    waits_.clear();
    fonts0_ = gdi::FontLookupReleaseCount();
    pages0_ = kernel::UnusedPagesReleaseCount();
  }
  uint32_t Elapsed() const { return NowMs() - start_; }
  const std::vector<Wait>& Waits() const { return waits_; }
  // When each release came, from the start (a font release and a page release together).
  std::vector<uint32_t> Releases() const {
    std::vector<uint32_t> at;
    long seen = 0;
    for (const Wait& w : waits_) {
      EXPECT_EQ(w.fontReleases, w.pageReleases) << "at " << w.at;
      if (w.pageReleases > seen) at.push_back(w.at);
      seen = w.pageReleases;
    }
    return at;
  }

  bool WaitEvent(host::Event* out, int timeoutMs) override {
    waits_.push_back({Elapsed(), gdi::FontLookupReleaseCount() - fonts0_,
                      kernel::UnusedPagesReleaseCount() - pages0_});
    if (PollEvent(out)) return true;
    if (!script_.empty() &&
        (timeoutMs < 0 || script_.front().at - Elapsed() < static_cast<uint32_t>(timeoutMs))) {
      const Input in = script_.front();
      script_.pop_front();
      SetNow(start_ + in.at);
      if (in.type == host::EventType::Wake) Wake();
      else Inject(PointerEvent(in.type, window_, in.screenX, in.screenY));
      return PollEvent(out);
    }
    if (timeoutMs < 0) throw std::runtime_error("an endless wait with no input to come");
    AdvanceClock(static_cast<uint32_t>(timeoutMs));
    return false;
  }

 private:
  host::WindowId window_ = 0;
  uint32_t start_ = 0;
  std::deque<Input> script_;
  std::vector<Wait> waits_;
  long fonts0_ = 0, pages0_ = 0;
};

constexpr UINT kTick = 1000;  // the dashboard's beat
uint32_t runFor = 0;          // the loop ends at its first tick this long after the start
ScriptedHost* running = nullptr;

LRESULT TickingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_TIMER && running->Elapsed() >= runFor) PostQuitMessage(0);
  if (msg == WM_LBUTTONDOWN) SendMessage(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, lParam);
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

class IdleRelease : public ::testing::Test {
 protected:
  void SetUp() override {
    user::ResetForTests();
    host::Install(&host_);
    running = &host_;
    WNDCLASS wc;
    wc.lpfnWndProc = TickingProc;
    wc.hInstance = 1;
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "Ticking";
    ASSERT_NE(RegisterClass(&wc), 0);
    window_ = CreateWindow("Ticking", "Ticking", WS_POPUP | WS_VISIBLE, 100, 100, 120, 40, 0,
                           0, 1, nullptr);
    ASSERT_NE(window_, 0);
    SetTimer(window_, 1, kTick, nullptr);
    while (user::PumpOne()) {
    }
  }
  void TearDown() override {
    user::ResetForTests();
    host::Install(nullptr);
    running = nullptr;
  }

  // Runs the program's own loop for a while, with this input arriving on the way.
  void Run(uint32_t ms, std::vector<ScriptedHost::Input> script) {
    runFor = ms;
    host_.Start(user::HostWindow(window_), std::move(script));
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) DispatchMessage(&m);
  }
  static ScriptedHost::Input MoveAt(uint32_t at) {
    return {at, host::EventType::MouseMove, 150, 120};
  }

  ScriptedHost host_;
  HWND window_ = 0;
};

// Each case runs ten seconds of the loop with the pointer moving over the window at the
// times given (off the timer's beat), and says when the releases come and when the loop
// wakes: at each tick, at each input, and at a settle moment between ticks only once per
// quiet spell.
TEST_F(IdleRelease, ComesOnceASecondAfterTheLastInput) {
  struct Case {
    const char* what;
    std::vector<uint32_t> inputs;
    std::vector<uint32_t> releases;
    std::vector<uint32_t> wakes;  // every wait's start, in order
  };
  const Case cases[] = {
      {"no input: a second after start-up, on a tick", {}, {1000},
       {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000}},
      {"a burst of input: a second after its last, between ticks",
       {200, 900, 1400, 2300},
       {3300},
       {0, 200, 900, 1000, 1400, 2000, 2300, 3000, 3300, 4000, 5000, 6000, 7000, 8000}},
      {"input after a release: one more a second after it",
       {3250, 3500},
       {1000, 4500},
       {0, 1000, 2000, 3000, 3250, 3500, 4000, 4500, 5000, 6000, 7000, 8000}},
      {"input a millisecond short of a second apart: none between",
       {999, 1998, 2997},
       {3997},
       {0, 999, 1000, 1998, 2000, 2997, 3000, 3997, 4000, 5000, 6000, 7000, 8000}},
      {"input exactly a second apart: each spell settles as the next input comes",
       {500, 1500, 2500},
       {1500, 2500, 3500},
       {0, 500, 1000, 1500, 1500, 2000, 2500, 2500, 3000, 3500, 4000, 5000, 6000, 7000, 8000}},
      {"a second and a millisecond apart: settled before the next",
       {300, 1301},
       {1300, 2301},
       {0, 300, 1000, 1300, 1301, 2000, 2301, 3000, 4000, 5000, 6000, 7000, 8000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    std::vector<ScriptedHost::Input> script;
    for (uint32_t at : c.inputs) script.push_back(MoveAt(at));
    Run(9000, script);
    EXPECT_EQ(host_.Releases(), c.releases);
    std::vector<uint32_t> wakes;
    for (const ScriptedHost::Wait& w : host_.Waits()) wakes.push_back(w.at);
    EXPECT_EQ(wakes, c.wakes);
  }
}

// The window's own input while the loop waits in the host without its messages: the move
// loop that follows a press on the caption. The pointer moving there is input too, and
// the loop's waits end at the settle moment as the message loop's do.
TEST_F(IdleRelease, TheMoveLoopTakesPartInTheQuietSpell) {
  Run(6000, {{100, host::EventType::MouseDown, 110, 110},
             {700, host::EventType::MouseMove, 111, 110},
             {1300, host::EventType::MouseMove, 111, 111},
             {4800, host::EventType::MouseUp, 111, 111}});
  EXPECT_EQ(host_.Releases(), (std::vector<uint32_t>{2300, 5800}))
      << "held still a second inside the move, then a second after the release";
}

// Another thread's work for the loop (a Wake) is no input: the spell goes on through it.
TEST_F(IdleRelease, AWakeIsNoInput) {
  Run(3000, {{300, host::EventType::Wake, 0, 0},
             {600, host::EventType::Wake, 0, 0},
             {900, host::EventType::Wake, 0, 0}});
  EXPECT_EQ(host_.Releases(), (std::vector<uint32_t>{1000}));
}

}  // namespace
}  // namespace usertest
