// Response-table lookup and argument cracking, on window objects without windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/owl/owl.h"

using namespace win;

namespace {

// Both test classes list this message, so the reply tells whose table was found first: 1 from the
// base, 2 from the derived class.
constexpr UINT kPing = WM_USER + 1;

class TBase : public TWindow {
 public:
  TBase() : TWindow(nullptr, "base") {}
  // The table stores a pointer to this virtual member, and calling through it picks the override
  // of the actual object.
  virtual void CaptionMinimize(UINT code) { Log.push_back("Base::Min " + std::to_string(code)); }
  LRESULT BasePing(WPARAM, LPARAM) {
    Log.push_back("Base::Ping");
    return 1;
  }
  void BaseCmd() { Log.push_back("Base::Cmd"); }
  void BaseTimer(UINT id) { Log.push_back("Base::Timer " + std::to_string(id)); }
  std::vector<std::string> Log;
  DECLARE_RESPONSE_TABLE(TBase);
};
DEFINE_RESPONSE_TABLE(TBase, TWindow,
                      ev::Message(kPing, &TBase::BasePing),
                      ev::Command(5, &TBase::BaseCmd),
                      ev::ChildNotifyAllCodes(951, &TBase::CaptionMinimize),
                      ev::Timer(&TBase::BaseTimer));

class TDerived : public TBase {
 public:
  void CaptionMinimize(UINT code) override {
    Log.push_back("Derived::Min " + std::to_string(code));
  }
  LRESULT DerivedPing(WPARAM w, LPARAM l) {
    Log.push_back("Derived::Ping " + std::to_string(w) + " " + std::to_string(l));
    return 2;
  }
  void EvLButtonUp(UINT keys, const TPoint& p) {
    Log.push_back("LUp " + std::to_string(keys) + " " + std::to_string(p.x) + "," +
                  std::to_string(p.y));
  }
  void EvActivate(UINT state, bool minimized, HWND other) {
    Log.push_back("Activate " + std::to_string(state) + " " + std::to_string(minimized) + " " +
                  std::to_string(other));
  }
  void EvDrop(HDROP drop) { Log.push_back("Drop " + std::to_string(drop)); }
  void OnlyDoubleClick() { Log.push_back("Dbl 952"); }
  DECLARE_RESPONSE_TABLE(TDerived);
};
// The derived table lists the base's Timer handler too, ahead of its own entries.
DEFINE_RESPONSE_TABLE(TDerived, TBase,
                      ev::Message(kPing, &TDerived::DerivedPing),
                      ev::LButtonUp(&TDerived::EvLButtonUp),
                      ev::Activate(&TDerived::EvActivate),
                      ev::DropFiles(&TDerived::EvDrop),
                      ev::ChildNotify(952, BN_DOUBLECLICKED, &TDerived::OnlyDoubleClick));

// Looks info up on obj and, when found, dispatches with w and l.
template <class T>
bool Send(T& obj, TEventInfo info, WPARAM w = 0, LPARAM l = 0, LRESULT* result = nullptr) {
  // Find completes its argument with the object and handler it matched, so Dispatch needs the same
  // info and only after success. The by-value parameter keeps that change away from the caller;
  // result is left untouched when nothing matches.
  if (!obj.Find(info)) return false;
  LRESULT r = TEventHandler::Dispatch(info, w, l);
  if (result) *result = r;
  return true;
}

TEST(ResponseTable, OwnTableIsSearchedBeforeTheBase) {
  TDerived d;
  LRESULT r = 0;
  // Both tables hold kPing; the derived entry wins and only one handler runs, with 7 and 9 passed
  // on unchanged.
  ASSERT_TRUE(Send(d, TEventInfo::ForMessage(kPing), 7, 9, &r));
  EXPECT_EQ(r, 2);
  EXPECT_EQ(d.Log, (std::vector<std::string>{"Derived::Ping 7 9"}));

  TBase b;
  ASSERT_TRUE(Send(b, TEventInfo::ForMessage(kPing), 0, 0, &r));
  EXPECT_EQ(r, 1);
  EXPECT_EQ(b.Log, (std::vector<std::string>{"Base::Ping"}));
}

TEST(ResponseTable, BaseEntriesAreReachedFromTheDerivedClass) {
  TDerived d;
  // Neither key is in TDerived's table, so the search goes on to TBase's; the handlers run on the
  // derived object and write to its log.
  EXPECT_TRUE(Send(d, TEventInfo::ForCommand(5)));
  EXPECT_TRUE(Send(d, TEventInfo::ForMessage(WM_TIMER), 3));
  EXPECT_EQ(d.Log, (std::vector<std::string>{"Base::Cmd", "Base::Timer 3"}));
}

TEST(ResponseTable, AVirtualHandlerInTheBaseTableCallsTheOverride) {
  TDerived d;
  // The code travels twice, in the lookup key and in the high word of lParam beside a made-up
  // handle 0x22; BN_DOUBLECLICKED is 5, hence the logged Min 5.
  ASSERT_TRUE(Send(d, TEventInfo::ForChildNotify(951, BN_DOUBLECLICKED), 951,
                   MAKELPARAM(0x22, BN_DOUBLECLICKED)));
  EXPECT_EQ(d.Log, (std::vector<std::string>{"Derived::Min 5"}));
}

TEST(ResponseTable, WhatMatchesWhat) {
  struct Case {
    const char* name;
    TEventInfo info;
    bool found;
  };
  const Case cases[] = {
      {"unlisted message", TEventInfo::ForMessage(WM_USER + 99), false},
      {"command id of no entry", TEventInfo::ForCommand(6), false},
      // A command id and a control id are different keys.
      {"notification with a command's id", TEventInfo::ForChildNotify(5, BN_CLICKED), false},
      {"command with a control's id", TEventInfo::ForCommand(951), false},
      {"every code of 951", TEventInfo::ForChildNotify(951, 77), true},
      {"the one code of 952", TEventInfo::ForChildNotify(952, BN_DOUBLECLICKED), true},
      {"another code of 952", TEventInfo::ForChildNotify(952, BN_CLICKED), false},
      // The framework's own handling lives in TWindow's table, below every other.
      {"WM_PAINT reaches TWindow", TEventInfo::ForMessage(WM_PAINT), true},
      {"WM_CLOSE reaches TWindow", TEventInfo::ForMessage(WM_CLOSE), true},
  };
  // Only the lookup is tested. Nothing is dispatched, so the WM_PAINT and WM_CLOSE handlers do not
  // run on an object that has no window.
  for (const Case& c : cases) {
    TDerived d;
    // Find needs an info it can change, and the case is const.
    TEventInfo info = c.info;
    EXPECT_EQ(d.Find(info), c.found) << c.name;
  }
}

TEST(ResponseTable, ArgumentsAreCrackedFromTheMessage) {
  struct Case {
    TEventInfo info;
    WPARAM w;
    LPARAM l;
    const char* logged;
  };
  // Coordinates are signed 16-bit halves of lParam: -4 is packed as 0xFFFC and must come back as
  // -4, not 65532. The other values are logged in decimal, so 0x1234 appears as 4660 and 0x0BCD as
  // 3021.
  const Case cases[] = {
      // A captured release above and left of the window: both coordinates negative.
      {TEventInfo::ForMessage(WM_LBUTTONUP), MK_SHIFT, MAKELPARAM(-4, -17), "LUp 4 -4,-17"},
      {TEventInfo::ForMessage(WM_LBUTTONUP), 0, MAKELPARAM(32000, 5), "LUp 0 32000,5"},
      // WM_ACTIVATE: state in wParam, other window low and minimised flag high in lParam.
      {TEventInfo::ForMessage(WM_ACTIVATE), WA_CLICKACTIVE, MAKELPARAM(0x1234, 1),
       "Activate 2 1 4660"},
      {TEventInfo::ForMessage(WM_ACTIVATE), WA_INACTIVE, MAKELPARAM(0, 0), "Activate 0 0 0"},
      {TEventInfo::ForMessage(WM_DROPFILES), 0x0BCD, 0, "Drop 3021"},
      {TEventInfo::ForMessage(WM_TIMER), 42, 0, "Base::Timer 42"},
      {TEventInfo::ForChildNotify(951, 3), 951, MAKELPARAM(0x55, 3), "Derived::Min 3"},
  };
  for (const Case& c : cases) {
    // A new object for each case, so the log holds this case's line alone.
    TDerived d;
    ASSERT_TRUE(Send(d, c.info, c.w, c.l)) << c.logged;
    // Asserted, because the next check reads the first entry and an empty log would have none.
    ASSERT_EQ(d.Log.size(), 1u) << c.logged;
    EXPECT_EQ(d.Log[0], c.logged);
  }
}

}  // namespace
