// The request lines a later copy of the program sends the first copy over the instance
// registry: any line gets one short answer, a number. The first copy has one window, the
// dashboard's title on it (made again when a request closed it).
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/host/headless/headless_host.h"
#include "platform/host/host.h"
#include "platform/user/user.h"
#include "platform/user/user_services.h"

namespace {

win::LRESULT Plain(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  return win::DefWindowProc(hwnd, msg, wParam, lParam);
}

win::HWND dashboard = 0;

void MakeDashboard() {
  dashboard = win::CreateWindow("Plain", "Trelvio 3.10", win::WS_POPUP, 10, 10, 50, 50, 0, 0, 1,
                                nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static host::HeadlessHost desktop(1024, 768);
  host::Install(&desktop);
  win::WNDCLASS wc{};
  wc.lpfnWndProc = Plain;
  wc.hInstance = 1;
  wc.lpszClassName = "Plain";
  win::RegisterClass(&wc);
  MakeDashboard();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string reply = user::AnswerRemoteRequest(std::string(fuzz::Text(data, size)));
  FUZZ_EXPECT(!reply.empty() && reply.size() <= 5);
  FUZZ_EXPECT(reply.find_first_not_of("0123456789") == std::string::npos);
  // What a request posted or shown is handled, as the message loop would; the queue
  // gives paint messages for as long as a window needs painting, so the loop is bounded.
  win::MSG msg;
  for (int i = 0; i < 64 && win::PeekMessage(&msg, 0, 0, 0, win::PM_REMOVE); ++i)
    win::DispatchMessage(&msg);
  if (!win::IsWindow(dashboard)) MakeDashboard();
  return 0;
}
