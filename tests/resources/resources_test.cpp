// The compiled-in resources: lookup rules and the pixels the program relies on.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>

#include "platform/kernel/resources.h"

namespace {

using res::Kind;
using res::Picture;

// Colours are written as 0xRRGGBB, the same layout as the pixels in a Picture, so they compare
// directly.
constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kLightGrey = 0xC0C0C0,
                   kDarkGrey = 0x808080, kNavy = 0x000080, kRed = 0xFF0000, kYellow = 0xFFFF00,
                   kCyan = 0x00FFFF, kLime = 0x00FF00;

// Pixels are stored row by row from the top. There is no bounds check, so callers must keep x and
// y inside the picture.
uint32_t At(const Picture& p, int x, int y) { return p.rgb[static_cast<size_t>(y) * p.width + x]; }
// This is for icons and cursors: a bitmap's mask is empty, and indexing it would read out of
// range.
bool Clear(const Picture& p, int x, int y) {
  return p.mask[static_cast<size_t>(y) * p.width + x] != 0;
}

// It returns a reference, so there is no null to hand back for a missing picture. The exception
// ends the calling test as a failure and lets the other tests go on.
const Picture& Get(Kind kind, const char* name) {
  const Picture* p = res::FindPicture(kind, name);
  if (!p) throw std::runtime_error("missing resource");
  return *p;
}

TEST(ResourceLookup, EveryResourceHasItsSizeAndHotSpot) {
  struct Case {
    Kind kind;
    const char* name;  // null: use number
    // This is used when the name is null. A bitmap such as 1951 is then looked up through
    // MAKEINTRESOURCE, which carries the number in the pointer value itself.
    int number;
    int width, height, hotX, hotY;
  } cases[] = {
      {Kind::Icon, "TRELVIO", 0, 32, 32, 0, 0},
      {Kind::Bitmap, "BKBMP", 0, 8, 8, 0, 0},
      {Kind::Bitmap, "BKAPP", 0, 8, 8, 0, 0},
      {Kind::Bitmap, "METER", 0, 64, 36, 0, 0},
      {Kind::Bitmap, nullptr, 1951, 11, 11, 0, 0},
      {Kind::Bitmap, nullptr, 1952, 11, 11, 0, 0},
      {Kind::Bitmap, nullptr, 1953, 11, 11, 0, 0},
      {Kind::Bitmap, nullptr, 3951, 11, 11, 0, 0},
      {Kind::Bitmap, nullptr, 3952, 11, 11, 0, 0},
      {Kind::Bitmap, nullptr, 3953, 11, 11, 0, 0},
      {Kind::Cursor, nullptr, 4, 32, 32, 5, 0},
      {Kind::Cursor, nullptr, 2, 32, 32, 0, 0},
      {Kind::Icon, "BWCC_STOP", 0, 32, 32, 0, 0},
      {Kind::Icon, "BWCC_EXCLAMATION", 0, 32, 32, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? c.name : std::to_string(c.number));
    const Picture* p = res::FindPicture(c.kind, c.name ? c.name : win::MAKEINTRESOURCE(c.number));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width, c.width);
    EXPECT_EQ(p->height, c.height);
    EXPECT_EQ(p->rgb.size(), static_cast<size_t>(c.width * c.height));
    // Icons and cursors have one mask entry per pixel, while bitmaps must have none at all.
    EXPECT_EQ(p->mask.size(), c.kind == Kind::Bitmap ? 0u : p->rgb.size());
    EXPECT_EQ(p->hotX, c.hotX);
    EXPECT_EQ(p->hotY, c.hotY);
  }
}

// Results are compared as pointers, so each spelling has to reach the same stored picture and not
// just an equal one.
TEST(ResourceLookup, NamesAreCaseInsensitiveAndNumbersMatchOnlyNumbers) {
  const Picture* icon = res::FindPicture(Kind::Icon, "TRELVIO");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(res::FindPicture(Kind::Icon, "trelvio"), icon);
  EXPECT_EQ(res::FindPicture(Kind::Icon, "TrElViO"), icon);
  EXPECT_EQ(res::FindPicture(Kind::Bitmap, "meter"), res::FindPicture(Kind::Bitmap, "METER"));
  // The string form "#4" names the number 4, as MAKEINTRESOURCE(4) does.
  const Picture* hand = res::FindPicture(Kind::Cursor, win::MAKEINTRESOURCE(4));
  // Without this check the comparison below would also hold if both lookups failed and gave null.
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(res::FindPicture(Kind::Cursor, "#4"), hand);
  // A number written as a plain string is a name, and no resource is named "4".
  EXPECT_EQ(res::FindPicture(Kind::Cursor, "4"), nullptr);
  EXPECT_EQ(res::FindDialog("about"), res::FindDialog("ABOUT"));
  // This backs up the line before it, where two null results would compare equal.
  EXPECT_NE(res::FindDialog("About"), nullptr);
}

// The near misses guard against loose matching: one letter short, one letter too many, an empty
// name, "#" with no digits, and "#4x" with something after the number.
TEST(ResourceLookup, MissingOrWrongKindGivesNull) {
  struct Case {
    Kind kind;
    const char* name;
  } cases[] = {
      {Kind::Icon, "I2"},                          // the launcher's class icon: none
      {Kind::Bitmap, "TRELVIO"},                   // an icon, not a bitmap
      {Kind::Icon, win::MAKEINTRESOURCE(4)},       // a cursor, not an icon
      {Kind::Cursor, win::MAKEINTRESOURCE(3)},
      {Kind::Bitmap, win::MAKEINTRESOURCE(951)},   // faces are id + 1000 / + 3000
      {Kind::Bitmap, win::MAKEINTRESOURCE(0)},
      {Kind::Bitmap, nullptr},
      {Kind::Icon, "TRELVI"},
      {Kind::Icon, "TRELVIOX"},
      {Kind::Icon, ""},
      {Kind::Cursor, "#"},
      {Kind::Cursor, "#4x"},
      {Kind::Dialog, "ABOUT"},                     // dialogs are not pictures
  };
  for (const auto& c : cases) {
    // A name made from a number is not a readable string, so it is printed as an integer. The null
    // case goes the same way and prints as 0; building a std::string from it would be undefined.
    SCOPED_TRACE(win::IS_INTRESOURCE(c.name) ? std::to_string(reinterpret_cast<uintptr_t>(c.name))
                                             : std::string(c.name));
    EXPECT_EQ(res::FindPicture(c.kind, c.name), nullptr);
  }
  EXPECT_EQ(res::FindDialog("ABOUTX"), nullptr);
  EXPECT_EQ(res::FindDialog(win::MAKEINTRESOURCE(1)), nullptr);
  EXPECT_EQ(res::FindDialog(nullptr), nullptr);
}

TEST(ResourceLookup, LaterModulesAddToTheDirectory) {
  // The entries point at this picture and the lookups below return its address. Static storage
  // keeps both valid for lookups made after this test has returned.
  static const Picture extra{1, 1, {0x123456}, {}, 0, 0};
  // An entry is keyed either by name, with -1 as its number, or by number, with a null name. One
  // picture may stand under several entries.
  static const res::Entry entries[] = {{Kind::Bitmap, "TEST_EXTRA", -1, &extra, nullptr},
                                       {Kind::Bitmap, nullptr, 60001, &extra, nullptr}};
  // The count is passed by hand and must follow the array if entries are added or removed.
  res::RegisterModule(entries, 2);
  EXPECT_EQ(res::FindPicture(Kind::Bitmap, "test_extra"), &extra);
  EXPECT_EQ(res::FindPicture(Kind::Bitmap, win::MAKEINTRESOURCE(60001)), &extra);
  // Registering a module must add to the resources already there and not replace them.
  EXPECT_NE(res::FindPicture(Kind::Bitmap, "METER"), nullptr);
}

TEST(ResourcePixels, PatternBitmapsAreOneColour) {
  for (auto [name, colour] : {std::pair{"BKBMP", kLightGrey}, std::pair{"BKAPP", kCyan}}) {
    const Picture& p = Get(Kind::Bitmap, name);
    // The loop covers the whole 8x8 pattern, so a single stray pixel fails.
    for (uint32_t c : p.rgb) EXPECT_EQ(c, colour) << name;
  }
}

// Every 16-colour picture uses the standard VGA palette only.
TEST(ResourcePixels, PicturesUseTheVgaPaletteAndTransparentPixelsAreBlack) {
  const std::set<uint32_t> vga = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                  0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                  0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  // Numbered bitmaps are given in the "#1951" form here, so that one table of strings serves both
  // kinds of key and can be printed in the trace.
  const std::pair<Kind, const char*> all[] = {
      {Kind::Icon, "TRELVIO"},      {Kind::Icon, "BWCC_STOP"},   {Kind::Icon, "BWCC_EXCLAMATION"},
      {Kind::Icon, "BWCC_CHECK"},   {Kind::Icon, "BWCC_OK"},     {Kind::Bitmap, "METER"},
      {Kind::Bitmap, "BKBMP"},      {Kind::Bitmap, "#1951"},     {Kind::Bitmap, "#3953"}};
  for (auto [kind, name] : all) {
    SCOPED_TRACE(name);
    const Picture& p = Get(kind, name);
    for (size_t i = 0; i < p.rgb.size(); ++i) {
      EXPECT_TRUE(vga.count(p.rgb[i])) << "pixel " << i;
      // DrawIcon XORs the image where the mask lets the screen through.
      if (!p.mask.empty() && p.mask[i]) {
        // XOR with 0 leaves the screen pixel as it was; any other colour here would show up as a
        // tint in the transparent area.
        EXPECT_EQ(p.rgb[i], kBlack) << "pixel " << i;
      }
    }
  }
}

TEST(ResourcePixels, CursorsAreMonochromeWithTheHotSpotOnTheHand) {
  for (int number : {2, 4}) {
    SCOPED_TRACE(number);
    const Picture& p = Get(Kind::Cursor, win::MAKEINTRESOURCE(number));
    int opaque = 0;
    for (size_t i = 0; i < p.rgb.size(); ++i) {
      // Masked pixels are left out of both the count and the colour check, so the total is the
      // visible area of the hand.
      if (!p.mask[i]) {
        ++opaque;
        EXPECT_TRUE(p.rgb[i] == kBlack || p.rgb[i] == kWhite);
      }
    }
    EXPECT_GT(opaque, 150);  // a hand, not a speck
  }
  // The pointing hand's hot spot is its fingertip: the black outline on the top row.
  const Picture& point = Get(Kind::Cursor, win::MAKEINTRESOURCE(4));
  EXPECT_FALSE(Clear(point, 5, 0));
  EXPECT_EQ(At(point, 5, 0), kBlack);
  for (int x = 0; x < 32; ++x) {
    // Column 5 is the hot spot, checked as opaque above. Column 4 may be either, and the rest of
    // the top row must be transparent.
    if (x < 4 || x > 5) {
      EXPECT_TRUE(Clear(point, x, 0)) << x;
    }
  }
}

TEST(ResourcePixels, IconIsFourColouredArrowsOnTransparency) {
  const Picture& p = Get(Kind::Icon, "TRELVIO");
  std::set<uint32_t> seen;
  for (size_t i = 0; i < p.rgb.size(); ++i) {
    // Transparent pixels in this icon are black too, so counting them would satisfy the check for
    // black without any visible black pixel.
    if (!p.mask[i]) seen.insert(p.rgb[i]);
  }
  // The five colours must be present, but others are allowed as well.
  for (uint32_t c : {kBlack, kLime, kCyan, kRed, kYellow}) EXPECT_TRUE(seen.count(c)) << std::hex << c;
  for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}, {16, 16}})
    EXPECT_TRUE(Clear(p, x, y)) << x << "," << y;  // transparent around and in the middle
}

TEST(ResourcePixels, MeterDial) {
  const Picture& m = Get(Kind::Bitmap, "METER");
  // The grey edges stop one pixel short because the white ones own the shared corners: (63, 0)
  // belongs to the right edge and (0, 35) to the bottom.
  for (int x = 0; x < 63; ++x) EXPECT_EQ(At(m, x, 0), kDarkGrey) << "top " << x;
  for (int y = 0; y < 35; ++y) EXPECT_EQ(At(m, 0, y), kDarkGrey) << "left " << y;
  for (int x = 0; x < 64; ++x) EXPECT_EQ(At(m, x, 35), kWhite) << "bottom " << x;
  for (int y = 0; y < 36; ++y) EXPECT_EQ(At(m, 63, y), kWhite) << "right " << y;
  // The base line, and nothing black beyond its ends.
  for (int x = 2; x <= 61; ++x) EXPECT_EQ(At(m, x, 31), kBlack) << "base " << x;
  // Columns 1 and 62 lie just inside the frame, one pixel beyond each end of the line from 2 to
  // 61, and must show the background.
  EXPECT_EQ(At(m, 1, 31), kLightGrey);
  EXPECT_EQ(At(m, 62, 31), kLightGrey);
  for (int x = 1; x < 63; ++x) EXPECT_EQ(At(m, x, 33), kLightGrey) << "below " << x;
  // The spoke straddles the centre between columns 31 and 32, up to the top.
  for (int y = 2; y <= 30; ++y) {
    EXPECT_EQ(At(m, 31, y), kBlack) << y;
    EXPECT_EQ(At(m, 32, y), kBlack) << y;
  }
  // Sector colours from left to right, sampled in the middle of each sector and just
  // inside the rim (outside the inner arc).
  struct Sample {
    // Angles run anticlockwise from the right-hand end of the base line, and radii are in pixels
    // from the centre of the dial.
    double degrees, radius;
    uint32_t colour;
  } samples[] = {{157.5, 15, kRed},  {112.5, 15, kYellow}, {67.5, 15, kCyan}, {22.5, 15, kLime},
                 {170, 28.5, kRed},  {100, 28.5, kYellow}, {80, 28.5, kCyan}, {10, 28.5, kLime},
                 {175, 10, kRed},    {5, 10, kLime}};
  for (const Sample& s : samples) {
    double a = s.degrees * M_PI / 180.0;
    // The centre is at (32, 31.5), and the sine is subtracted below because y grows downwards. For
    // 22.5 degrees at radius 15 the point is about (45.86, 25.76), which floors to pixel (45, 25),
    // in the lime sector.
    int x = static_cast<int>(std::floor(32.0 + s.radius * std::cos(a)));
    int y = static_cast<int>(std::floor(31.5 - s.radius * std::sin(a)));
    EXPECT_EQ(At(m, x, y), s.colour) << s.degrees << " deg at " << x << "," << y;
  }
  // Rays at 45 and 135 degrees, and the inner arc a few pixels inside the rim: walking
  // outward along the middle of a sector meets black once before the rim.
  for (double deg : {45.0, 135.0}) {
    double a = deg * M_PI / 180.0;
    // Steps of one along a diagonal move about 0.7 pixels in x and in y, so no column or row of
    // the ray is skipped. Starting at 4 keeps clear of the centre.
    for (double r = 4; r < 28; r += 1) {
      int x = static_cast<int>(std::floor(32.0 + r * std::cos(a)));
      int y = static_cast<int>(std::floor(31.5 - r * std::sin(a)));
      EXPECT_EQ(At(m, x, y), kBlack) << deg << " r " << r;
    }
  }
  for (double deg : {22.5, 67.5, 112.5, 157.5}) {
    double a = deg * M_PI / 180.0;
    int blackRuns = 0;
    // Zero is also black, so a black pixel at the very start of the walk would not count as a run;
    // the walk has to enter black from a colour.
    uint32_t last = 0;
    // Quarter-pixel steps sample each pixel several times, so a thin arc is not stepped over. The
    // repeats do no harm, because only a change into black is counted.
    for (double r = 6; r < 29.5; r += 0.25) {
      uint32_t c = At(m, static_cast<int>(std::floor(32.0 + r * std::cos(a))),
                      static_cast<int>(std::floor(31.5 - r * std::sin(a))));
      if (c == kBlack && last != kBlack) ++blackRuns;
      last = c;
    }
    EXPECT_EQ(blackRuns, 1) << deg;
    // After the loop this holds the colour at radius 29.25, the last step below 29.5.
    EXPECT_NE(last, kBlack) << deg;  // the coloured rim stays outside the arc
  }
}

// The pixels of one colour, as "x,y" strings, shifted by (dx, dy).
std::set<std::pair<int, int>> PixelsOf(const Picture& p, uint32_t colour, int dx = 0, int dy = 0) {
  // The result holds integer pairs in a set, so two shapes compare equal whatever order their
  // pixels were found in. The shift applies to the reported position, not to the pixel read: (3,
  // 4) shifted by 1, 1 is reported as (4, 5).
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (At(p, x, y) == colour) out.insert({x + dx, y + dy});
  return out;
}

TEST(ResourcePixels, CaptionButtonFacesHaveABlackFrame) {
  for (int id : {1951, 1952, 1953, 3951, 3952, 3953}) {
    const Picture& p = Get(Kind::Bitmap, win::MAKEINTRESOURCE(id));
    // The faces are 11x11, so 0 and 10 are the outermost rows and columns.
    for (int i = 0; i < 11; ++i) {
      EXPECT_EQ(At(p, i, 0), kBlack) << id;
      EXPECT_EQ(At(p, i, 10), kBlack) << id;
      EXPECT_EQ(At(p, 0, i), kBlack) << id;
      EXPECT_EQ(At(p, 10, i), kBlack) << id;
    }
  }
}

TEST(ResourcePixels, RaisedAndSunkenBevels) {
  for (int id : {1951, 1952}) {
    const Picture& p = Get(Kind::Bitmap, win::MAKEINTRESOURCE(id));
    // White stops at 8 because the dark edges run the full length from 1 to 9 and so own the
    // corners (9, 1) and (1, 9).
    for (int i = 1; i <= 8; ++i) {
      EXPECT_EQ(At(p, i, 1), kWhite) << id << " top " << i;
      EXPECT_EQ(At(p, 1, i), kWhite) << id << " left " << i;
    }
    for (int i = 1; i <= 9; ++i) {
      EXPECT_EQ(At(p, 9, i), kDarkGrey) << id << " right " << i;
      EXPECT_EQ(At(p, i, 9), kDarkGrey) << id << " bottom " << i;
    }
  }
  for (int id : {3951, 3952}) {
    const Picture& p = Get(Kind::Bitmap, win::MAKEINTRESOURCE(id));
    // A pressed face has the dark edge at the top and left instead, this time up to 9, since no
    // edge on the other sides claims the corners.
    for (int i = 1; i <= 9; ++i) {
      EXPECT_EQ(At(p, i, 1), kDarkGrey) << id;
      EXPECT_EQ(At(p, 1, i), kDarkGrey) << id;
    }
    // No white may be left anywhere on a pressed face, not just along its edges.
    EXPECT_TRUE(PixelsOf(p, kWhite).empty()) << id;
  }
}

TEST(ResourcePixels, TrianglesAndThePressedShift) {
  const Picture& minNormal = Get(Kind::Bitmap, win::MAKEINTRESOURCE(1951));
  // Pointing down: 5, 3 and 1 pixels from the top down, centred on column 5.
  std::set<std::pair<int, int>> down = {{3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4},
                                        {4, 5}, {5, 5}, {6, 5}, {5, 6}};
  // Comparing whole sets also rules out stray navy pixels elsewhere on the face.
  EXPECT_EQ(PixelsOf(minNormal, kNavy), down);
  const Picture& maxNormal = Get(Kind::Bitmap, win::MAKEINTRESOURCE(1952));
  std::set<std::pair<int, int>> upDown = {{5, 2}, {4, 3}, {5, 3}, {6, 3}, {3, 4}, {4, 4},
                                          {5, 4}, {6, 4}, {7, 4}, {3, 6}, {4, 6}, {5, 6},
                                          {6, 6}, {7, 6}, {4, 7}, {5, 7}, {6, 7}, {5, 8}};
  // The upper triangle has its tip at (5, 2) and the lower at (5, 8), with row 5 left empty
  // between them.
  EXPECT_EQ(PixelsOf(maxNormal, kNavy), upDown);
  for (int id : {951, 952}) {
    const Picture& normal = Get(Kind::Bitmap, win::MAKEINTRESOURCE(id + 1000));
    const Picture& pressed = Get(Kind::Bitmap, win::MAKEINTRESOURCE(id + 3000));
    // The pressed triangle is the normal one moved one pixel right and down: the minimise tip at
    // (5, 6) must reappear at (6, 7).
    EXPECT_EQ(PixelsOf(pressed, kNavy), PixelsOf(normal, kNavy, 1, 1)) << id;
  }
}

TEST(ResourcePixels, SystemBoxBar) {
  const Picture& normal = Get(Kind::Bitmap, win::MAKEINTRESOURCE(1953));
  const Picture& pressed = Get(Kind::Bitmap, win::MAKEINTRESOURCE(3953));
  std::set<std::pair<int, int>> outline, inside, shadow;
  // The bar is a box over columns 2 to 8 and rows 4 to 6. This loop draws its top and bottom rows,
  // and the two inserts after it close the ends on row 5.
  for (int x = 2; x <= 8; ++x) outline.insert({x, 4}), outline.insert({x, 6});
  outline.insert({2, 5});
  outline.insert({8, 5});
  for (int x = 3; x <= 7; ++x) inside.insert({x, 5});
  // The shadow is the box's right and bottom edge moved one pixel right and down. This loop
  // supplies the corner (9, 7), so the next one can stop at column 8.
  for (int y = 5; y <= 7; ++y) shadow.insert({9, y});
  for (int x = 3; x <= 8; ++x) shadow.insert({x, 7});

  EXPECT_EQ(PixelsOf(normal, kNavy), outline);
  EXPECT_EQ(PixelsOf(normal, kWhite), inside);
  EXPECT_EQ(PixelsOf(normal, kDarkGrey), shadow);
  EXPECT_EQ(At(normal, 1, 1), kLightGrey);  // flat: no bevel

  // The bar keeps its place when pressed, unlike the triangles; the state shows in the colours,
  // with navy turning red and the shadow light grey.
  EXPECT_EQ(PixelsOf(pressed, kRed), outline);
  EXPECT_EQ(PixelsOf(pressed, kWhite), inside);
  EXPECT_EQ(PixelsOf(pressed, kLightGrey), shadow);
  // The face has to darken here, since light grey is now the shadow's colour and must appear
  // nowhere else.
  EXPECT_EQ(At(pressed, 1, 1), kDarkGrey);
  EXPECT_EQ(At(pressed, 9, 9), kDarkGrey);
}

TEST(ResourceDialog, AboutTemplate) {
  const res::DialogTemplate* d = res::FindDialog("ABOUT");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->className, "BorDlg");
  EXPECT_EQ(d->caption, "About Windows Trelvio");
  EXPECT_EQ(d->fontFace, "Arial");
  EXPECT_EQ(d->fontPoints, 8);
  // Masking first means the three listed bits must be set while other style bits may be present as
  // well.
  EXPECT_EQ(d->style & (win::WS_POPUP | win::WS_CAPTION | win::DS_MODALFRAME),
            win::WS_POPUP | win::WS_CAPTION | win::DS_MODALFRAME);
  EXPECT_EQ(d->style & win::WS_CHILD, 0);
  EXPECT_EQ((std::array{d->x, d->y, d->cx, d->cy}), (std::array{23, 24, 120, 87}));

  struct Item {
    const char* className;
    int id, x, y, cx, cy;
    // This lists just the bits particular to the item; WS_CHILD and WS_VISIBLE are common to the
    // five and are added in the comparison.
    win::LONG style;
  } expected[] = {
      // The shaded panel comes first, so it is created first and lies behind the rest.
      {"BorShade", 101, 3, 2, 115, 56, 1},
      {"STATIC", -1, 31, 6, 58, 25, win::SS_CENTER},
      {"STATIC", -1, 51, 35, 20, 18, win::SS_ICON},
      {"STATIC", -1, 49, 33, 22, 22, win::SS_BLACKFRAME},
      {"BorBtn", 1, 42, 61, 36, 22, win::BS_DEFPUSHBUTTON | win::WS_TABSTOP},
  };
  // Both lists are walked with one index, so their lengths must agree before the loop starts.
  ASSERT_EQ(d->items.size(), std::size(expected));
  for (size_t i = 0; i < d->items.size(); ++i) {
    const res::DialogItem& it = d->items[i];
    const Item& e = expected[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(it.className, e.className);
    EXPECT_EQ(it.id, e.id);
    EXPECT_EQ((std::array{it.x, it.y, it.cx, it.cy}), (std::array{e.x, e.y, e.cx, e.cy}));
    // This is an exact match, unlike the dialog's own style, so an extra bit on a control fails
    // too.
    EXPECT_EQ(it.style, e.style | win::WS_CHILD | win::WS_VISIBLE);
  }
  // The notice ends with the version; the icon static names the program's icon.
  const std::string& notice = d->items[1].text;
  // With fewer than four characters the unsigned subtraction below would wrap round and substr
  // would throw.
  ASSERT_GE(notice.size(), 4u);
  EXPECT_EQ(notice.substr(notice.size() - 4), "3.10");
  EXPECT_EQ(d->items[2].text, "TRELVIO");
  // The text of the icon static is used as a resource name, so renaming the icon without changing
  // the template would break the box; this lookup ties the two together.
  EXPECT_NE(res::FindPicture(Kind::Icon, d->items[2].text.c_str()), nullptr);
  EXPECT_EQ(d->items[4].text, "Button");
}

}  // namespace
