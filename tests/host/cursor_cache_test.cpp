// The host's cursors are found by their picture, whatever buffer brought it.
#include <gtest/gtest.h>

#include "platform/host/cursor_cache.h"

namespace {

host::Image Picture(uint32_t colour, int hotX = 0, int hotY = 0) {
  host::Image img;
  img.width = 4;
  img.height = 4;
  img.hotX = hotX;
  img.hotY = hotY;
  img.argb.assign(16, colour);
  return img;
}

TEST(CursorCache, TwoCursorsHandedOverInTheSameBufferStayApart) {
  host::CursorCache<int> cache;
  // One buffer, rewritten in place: as a freed buffer reused for the next cursor.
  host::Image buffer = Picture(0xFF000000u);
  cache.Add(buffer, 1);
  std::fill(buffer.argb.begin(), buffer.argb.end(), 0xFFFFFFFFu);
  EXPECT_EQ(cache.Find(buffer), 0) << "a new picture has no cursor yet";
  cache.Add(buffer, 2);
  EXPECT_EQ(cache.Find(Picture(0xFF000000u)), 1);
  EXPECT_EQ(cache.Find(Picture(0xFFFFFFFFu)), 2);
}

TEST(CursorCache, TheSamePictureInANewBufferFindsItsCursor) {
  host::CursorCache<int> cache;
  cache.Add(Picture(0xFF00FF00u, 5, 0), 7);
  EXPECT_EQ(cache.Find(Picture(0xFF00FF00u, 5, 0)), 7);
  EXPECT_EQ(cache.Find(Picture(0xFF00FF00u, 0, 0)), 0) << "another hot spot is another cursor";
  EXPECT_EQ(cache.size(), 1u);
  int freed = 0;
  cache.Clear([&](int) { ++freed; });
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(cache.Find(Picture(0xFF00FF00u, 5, 0)), 0);
}

}  // namespace
