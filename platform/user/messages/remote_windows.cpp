// Windows of another running copy of the program. A later copy asks the first one, over
// the per-user instance registry, to find a window, show it or post it a message; its
// windows appear here as proxy handles. The first copy answers in its message loop.
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>

#include "platform/kernel/instance_registry.h"
#include "platform/user/user.h"
#include "platform/user/windows/wm.h"

namespace user {

namespace {

// Both ends are usable, so 0xF000 to 0xFFEF gives 4080 proxy handles. win::PostMessage asks
// IsRemoteWindow before it looks for a local window, so a handle listed as a proxy goes to the
// other copy.
constexpr win::HWND kFirstProxy = 0xF000;
constexpr win::HWND kLastProxy = 0xFFEF;
constexpr int kAskTimeoutMs = 2000;

struct RemoteState {
  std::unique_ptr<kernel::InstanceRegistry> registry;
  bool claimed = false;
  bool second = false;  // another copy owns the registry: we are a later copy
  std::map<win::HWND, win::HWND> proxies;  // proxy -> the other copy's handle
  win::HWND nextProxy = kFirstProxy;
};

RemoteState& R() {
  static RemoteState r;
  return r;
}

kernel::InstanceRegistry& Registry() {
  RemoteState& r = R();
  if (!r.registry) r.registry = std::make_unique<kernel::InstanceRegistry>();
  return *r.registry;
}

// The role is settled once: claimed is set before the result is known, so a copy that fails to
// claim does not try again until UseInstanceRegistry resets the flag. Until this has run, second
// is false and Ask sends nothing.
void ClaimOnce() {
  RemoteState& r = R();
  if (r.claimed) return;
  r.claimed = true;
  kernel::InstanceRegistry& reg = Registry();
  r.second = !reg.Claim();
  if (reg.Owner()) reg.SetWake([] { host::Current().Wake(); });
}

// Strings travel as hex, so that blanks and line breaks cannot confuse the line protocol;
// "-" is no string.
std::string Hex(const char* s) {
  if (!s) return "-";
  std::string out;
  char buf[3];
  for (const char* p = s; *p; ++p) {
    // The cast stops a byte above 0x7F from being sign-extended where char is signed: 0xE9 gives
    // "e9", not the first digits of ffffffe9. "OK" becomes "4f4b".
    std::snprintf(buf, sizeof buf, "%02x", static_cast<unsigned char>(*p));
    out += buf;
  }
  return out.empty() ? "=" : out;  // "=" is the empty string
}

bool Unhex(const std::string& in, std::string* out, bool* none) {
  *none = in == "-";
  out->clear();
  if (*none || in == "=") return true;
  if (in.size() % 2) return false;
  for (size_t i = 0; i < in.size(); i += 2) {
    unsigned v = 0;
    if (std::sscanf(in.substr(i, 2).c_str(), "%2x", &v) != 1) return false;
    out->push_back(static_cast<char>(v));
  }
  return true;
}

// A remote window that already has a proxy gets the same one again, so repeated finds give equal
// handles and use up no numbers.
win::HWND NewProxy(win::HWND remote) {
  RemoteState& r = R();
  for (auto& [proxy, target] : r.proxies)
    if (target == remote) return proxy;
  // Tries each number of the range at most once, going round from 0xFFEF to 0xF000; 0 means that
  // all are taken.
  for (int tries = 0; tries <= kLastProxy - kFirstProxy; ++tries) {
    win::HWND h = r.nextProxy;
    r.nextProxy = h >= kLastProxy ? kFirstProxy : static_cast<win::HWND>(h + 1);
    if (!r.proxies.count(h)) {
      r.proxies[h] = remote;
      return h;
    }
  }
  return 0;
}

std::optional<std::string> Ask(const std::string& request) {
  if (!R().second) return std::nullopt;
  return Registry().Ask(request, kAskTimeoutMs);
}

}  // namespace

// FIND answers with a decimal handle, SHOW and POST with "1" or "0". Bad hex, missing numbers, an
// unknown verb and a window that does not exist also give "0", which the asking side takes as
// failure.
std::string AnswerRemoteRequest(const std::string& request) {
  std::istringstream in(request);
  std::string verb;
  in >> verb;
  if (verb == "FIND") {
    std::string cls, title, clsText, titleText;
    bool clsNone = false, titleNone = false;
    in >> cls >> title;
    if (!Unhex(cls, &clsText, &clsNone) || !Unhex(title, &titleText, &titleNone)) return "0";
    win::HWND h = FindLocalWindow(clsNone ? nullptr : clsText.c_str(),
                                  titleNone ? nullptr : titleText.c_str());
    return std::to_string(h);
  }
  if (verb == "SHOW") {
    unsigned hwnd = 0;
    int cmd = 0;
    if (!(in >> hwnd >> cmd) || !Find(static_cast<win::HWND>(hwnd))) return "0";
    // The "1" below says that the window was found, not what ShowWindow returned.
    win::ShowWindow(static_cast<win::HWND>(hwnd), cmd);
    return "1";
  }
  if (verb == "POST") {
    unsigned hwnd = 0, msg = 0, wParam = 0;
    long lParam = 0;
    if (!(in >> hwnd >> msg >> wParam >> lParam) || !Find(static_cast<win::HWND>(hwnd)))
      return "0";
    // Posting lets the answer go back before the window handles the message. Only numbers cross
    // over: a PointerParam token in lParam has its pointer in the sending process's map, not in
    // this one's.
    return win::PostMessage(static_cast<win::HWND>(hwnd), static_cast<win::UINT>(msg),
                            static_cast<win::WPARAM>(wParam), static_cast<win::LPARAM>(lParam))
               ? "1"
               : "0";
  }
  return "0";
}

bool PreviousInstanceRunning() {
  ClaimOnce();
  return R().second;
}

void ServeOtherCopies() { ClaimOnce(); }

// claimed stays set, so a later ServeOtherCopies does not claim again by itself.
void StopServingOtherCopies() {
  RemoteState& r = R();
  // Joins the registry's thread, whose wake-up reaches the host: the host may go after.
  if (r.registry) r.registry->Release();
}

// Starts afresh on another socket: the next ClaimOnce decides the role anew, and the proxies go
// because their targets belonged to the former owner. nextProxy runs on, so old proxy numbers are
// not handed out again at once.
void UseInstanceRegistry(const std::string& socketPath) {
  RemoteState& r = R();
  r.registry = std::make_unique<kernel::InstanceRegistry>(socketPath);
  r.claimed = false;
  r.second = false;
  r.proxies.clear();
}

void ServeRemoteRequests() {
  RemoteState& r = R();
  // Tests the pointer instead of calling Registry(), which would create a registry just to find
  // nothing pending.
  if (!r.registry || !r.registry->Owner()) return;
  r.registry->ServePending(AnswerRemoteRequest);
}

bool IsRemoteWindow(win::HWND hwnd) { return R().proxies.count(hwnd) != 0; }

win::HWND FindRemoteWindow(const char* className, const char* title) {
  if (!R().second) return 0;
  // Class "AB" with no title is sent as "FIND 4142 -".
  std::string request = "FIND " + Hex(className) + " " + Hex(title);
  std::optional<std::string> reply = Ask(request);
  if (!reply) return 0;
  unsigned long remote = std::strtoul(reply->c_str(), nullptr, 10);
  // strtoul gives 0 for a reply that is no number, so that case and "not found" end here together;
  // a larger value would not fit a 16-bit handle.
  if (remote == 0 || remote > 0xFFFF) return 0;
  return NewProxy(static_cast<win::HWND>(remote));
}

bool RemoteShowWindow(win::HWND hwnd, int cmd) {
  auto it = R().proxies.find(hwnd);
  if (it == R().proxies.end()) return false;
  std::optional<std::string> reply =
      Ask("SHOW " + std::to_string(it->second) + " " + std::to_string(cmd));
  return reply && *reply == "1";
}

bool RemotePostMessage(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  auto it = R().proxies.find(hwnd);
  if (it == R().proxies.end()) return false;
  std::optional<std::string> reply =
      Ask("POST " + std::to_string(it->second) + " " + std::to_string(msg) + " " +
          std::to_string(wParam) + " " + std::to_string(lParam));
  return reply && *reply == "1";
}

}  // namespace user
