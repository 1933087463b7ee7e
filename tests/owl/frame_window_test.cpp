// Frame windows with a client window: the client fills the frame's client area.
#include "tests/owl/owl_fixture.h"

using namespace win;

namespace {

class FrameWindowTest : public owltest::DesktopTest {};

class TFramed : public TFrameWindow {
 public:
  TFramed(TWindow* client, bool shrink) : TFrameWindow(nullptr, "framed", client, shrink) {
    // A 1-pixel border and no caption, so the client area is the outer size less 2 each way: 200
    // by 100 gives 198 by 98.
    Attr.Style = WS_POPUP | WS_VISIBLE | WS_BORDER;
    Attr.X = 40;
    Attr.Y = 40;
    Attr.W = 200;
    Attr.H = 100;
  }
};

// The frame it is given to becomes its parent and deletes it, so the tests do not.
TWindow* NewClient(int w, int h) {
  auto* client = new TWindow(nullptr, "client");
  client->Attr.W = w;
  client->Attr.H = h;
  return client;
}

TEST_F(FrameWindowTest, TheClientWindowFillsTheClientAreaAndFollowsItsSize) {
  // 10 by 10 differs from the client area, so the size found later must come from the frame.
  TWindow* client = NewClient(10, 10);
  TFramed frame(client, false);
  EXPECT_EQ(client->Parent, &frame);
  ASSERT_TRUE(frame.Create());
  ASSERT_NE(client->HWindow, 0);
  EXPECT_EQ(GetParent(client->HWindow), frame.HWindow);
  TRect r = client->GetWindowRect();
  EXPECT_EQ(r.Width(), 198);  // inside the 1-pixel border
  EXPECT_EQ(r.Height(), 98);

  MoveWindow(frame.HWindow, 40, 40, 300, 150, TRUE);
  desk.PumpUntilIdle();
  r = client->GetWindowRect();
  EXPECT_EQ(r.Width(), 298);
  EXPECT_EQ(r.Height(), 148);
}

TEST_F(FrameWindowTest, ShrinkToClientSizesTheFrameAroundTheClient) {
  TWindow* client = NewClient(120, 60);
  // Shrinking overrides the 200 by 100 in Attr: 120 + 2 gives 122 and 60 + 2 gives 62.
  TFramed frame(client, true);
  ASSERT_TRUE(frame.Create());
  TRect outer = frame.GetWindowRect();
  EXPECT_EQ(outer.Width(), 122);
  EXPECT_EQ(outer.Height(), 62);
  EXPECT_EQ(client->GetWindowRect().Width(), 120);
}

}  // namespace
