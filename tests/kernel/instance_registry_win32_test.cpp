// The registry of running copies on Windows: the first copy holds the session's mutex, a
// second sees it and asks over the pipe, the first answers in its own loop, and a copy
// that is gone leaves nothing that stops the next one.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "platform/kernel/instance_registry.h"

namespace {

using kernel::InstanceRegistry;

// A pipe of this test run alone, so runs side by side don't meet.
std::string PipeName(const char* what) {
  return std::string("\\\\.\\pipe\\trelvio-test-") + what + "-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
}

TEST(InstanceRegistryWin32, TheFirstClaimsTheSecondAsksAndTheFirstAnswers) {
  const std::string pipe = PipeName("ask");
  InstanceRegistry first(pipe);
  EXPECT_FALSE(first.PeerRunning());
  ASSERT_TRUE(first.Claim());
  EXPECT_TRUE(first.Owner());
  std::atomic<int> wakes{0};
  first.SetWake([&] { ++wakes; });

  InstanceRegistry second(pipe);
  EXPECT_TRUE(second.PeerRunning());
  EXPECT_FALSE(second.Claim());
  EXPECT_FALSE(second.Owner());

  // The first copy's loop: serves whatever has come in until the reply has gone out.
  std::atomic<bool> answered{false};
  std::thread loop([&] {
    while (!answered) {
      first.ServePending([](const std::string& request) {
        return request == "FindWindow Trelvio 3.10" ? std::string("hwnd 5\nforged") : "?";
      });
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  const auto reply = second.Ask("FindWindow Trelvio 3.10", 5000);
  answered = true;
  loop.join();
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(*reply, "hwnd 5");  // cut at the first line break
  EXPECT_GE(wakes.load(), 1);
}

// A request and its reply are one line each: the reply is what the owner answered up to
// its first CR or LF; either reads whole over several reads up to 4096 characters, and a
// longer one is refused rather than cut.
TEST(InstanceRegistryWin32, ARequestAndItsReplyAreOneLineEach) {
  const std::string pipe = PipeName("lines");
  const std::string longest(4096, 'x');
  const struct {
    std::string request;  // "reply" asks for the reply; anything else for its length
    std::string reply;
    std::optional<std::string> got;
  } cases[] = {
      {"reply", "hwnd 5\rforged", "hwnd 5"},
      {"reply", "hwnd 5\r\nforged", "hwnd 5"},
      {"reply", "\nforged", ""},
      {"reply", std::string(600, 'y'), std::string(600, 'y')},
      {"reply", longest, longest},
      {"reply", longest + "x", std::nullopt},
      {longest, "", "4096"},
      {longest + "x", "", std::nullopt},
      {"a\rb", "", std::nullopt},
  };
  InstanceRegistry first(pipe);
  ASSERT_TRUE(first.Claim());
  InstanceRegistry second(pipe);
  for (const auto& c : cases) {
    std::atomic<bool> answered{false};
    std::thread loop([&] {
      while (!answered) {
        first.ServePending([&](const std::string& request) {
          return request == "reply" ? c.reply : std::to_string(request.size());
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
    const auto got = second.Ask(c.request, 5000);
    answered = true;
    loop.join();
    EXPECT_EQ(got, c.got) << c.request.size() << " " << c.reply.size();
  }
}

TEST(InstanceRegistryWin32, RefusedAndUnansweredRequestsGiveNothing) {
  const std::string pipe = PipeName("none");
  InstanceRegistry alone(pipe);
  EXPECT_FALSE(alone.Ask("FindWindow x", 200).has_value());  // nobody runs
  InstanceRegistry first(pipe);
  ASSERT_TRUE(first.Claim());
  InstanceRegistry second(pipe);
  EXPECT_FALSE(second.Ask("two\nlines", 200).has_value());
  // The owner never serves: the asker gives up after its time.
  EXPECT_FALSE(second.Ask("FindWindow x", 300).has_value());
}

TEST(InstanceRegistryWin32, AReleasedOrEndedCopyLeavesTheRegistryFree) {
  const std::string pipe = PipeName("free");
  {
    InstanceRegistry first(pipe);
    ASSERT_TRUE(first.Claim());
    first.Release();
    EXPECT_FALSE(first.Owner());
    InstanceRegistry next(pipe);
    EXPECT_FALSE(next.PeerRunning());
    ASSERT_TRUE(next.Claim());
  }  // the destructor releases too
  InstanceRegistry last(pipe);
  EXPECT_FALSE(last.PeerRunning());
  EXPECT_TRUE(last.Claim());
}

TEST(InstanceRegistryWin32, TheDefaultNameIsPerSessionAndUser) {
  const auto name = InstanceRegistry::DefaultSocketPath();
  ASSERT_TRUE(name.has_value());
  EXPECT_EQ(name->rfind("\\\\.\\pipe\\trelvio-", 0), 0u) << *name;
  EXPECT_EQ(name->find('\\', 9), std::string::npos) << "no further backslash: " << *name;
}

}  // namespace
