// The dashboard on a headless 640 x 480 desktop, with fake figures, a fake clock, its
// settings in memory (or, for the round trips, in profile files under a temporary
// configuration folder).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/trelvio_wnd.h"
#include "platform/bwcc/bwcc.h"
#include "tests/fixtures/test_desktop.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/profile_cache.h"
#include "tests/fixtures/memory_settings_store.h"
#include "tests/fixtures/test_env.h"

namespace dash {

inline kernel::SystemSample g_sample{50'000'000, 57};
inline win::TimeOfDay g_time{13, 5, 9};
inline kernel::SystemSample FakeSample() { return g_sample; }
inline win::TimeOfDay FakeTime() { return g_time; }

class DashboardTest : public testing::Test {
 protected:
  void SetUp() override {
    configDir_ = testenv::MakeTempFolder("trelvio-dash");
    ASSERT_FALSE(configDir_.empty());
    configHome_.emplace(configDir_);
    bwcc::RegisterClasses();
    g_sample = {50'000'000, 57};
    g_time = {13, 5, 9};
    kernel::SetSampler(&FakeSample);
    kernel::SetTimeOfDaySource(&FakeTime);
  }
  void TearDown() override {
    desk.SetIdleHook(nullptr);
    wnd.reset();
    kernel::SetSampler(nullptr);
    kernel::SetTimeOfDaySource(nullptr);
    configHome_.reset();
    // The profiles' folder watch lets go of the folders, so they can go.
    kernel::ProfileCache::Instance().Clear();
    std::error_code ec;
    std::filesystem::remove_all(configDir_, ec);
  }

  // The dashboard with the in-memory stores, created and painted.
  TTrelvioWnd* Open() {
    wnd = std::make_unique<TTrelvioWnd>(nullptr, "Trelvio 3.10", file, winIni);
    EXPECT_TRUE(wnd->Create());
    desk.PumpUntilIdle();
    return wnd.get();
  }
  // The dashboard as the program makes it: on the profile files.
  TTrelvioWnd* OpenOnProfiles() {
    wnd = std::make_unique<TTrelvioWnd>(nullptr, "Trelvio 3.10");
    EXPECT_TRUE(wnd->Create());
    desk.PumpUntilIdle();
    return wnd.get();
  }
  // Closes as the menu's Close does; the window object is deleted afterwards.
  void Close() {
    win::SendMessage(wnd->HWindow, win::WM_CLOSE, 0, 0);
    desk.PumpUntilIdle();
    EXPECT_EQ(wnd->HWindow, 0);
    wnd.reset();
  }

  win::HWND H() const { return wnd->HWindow; }
  win::COLORREF Px(int x, int y) { return desk.Pixel(H(), x, y); }
  TRect UpdateRect() {
    win::RECT r{};
    win::GetUpdateRect(H(), &r, win::FALSE);
    return r;
  }
  bool HostTopmost() { return desk.HostState(H())->params.topmost; }

  // Test desktops make the class anew each test, so the desktop goes first and last.
  test::TestDesktop desk{640, 480};
  MemorySettingsStore file;
  MemorySettingsStore winIni;
  std::unique_ptr<TTrelvioWnd> wnd;
  std::string configDir_;

 private:
  std::optional<testenv::ConfigHome> configHome_;
};

}  // namespace dash
