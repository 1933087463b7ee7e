// The resource compiler: what it accepts, and that every malformed source stops the
// build with the file and line of the mistake.
#include <gtest/gtest.h>

#include <string>

#include "platform/win_types.h"
#include "tools/rescomp/resource_source.h"

namespace {

using rescomp::ParseDialog;
using rescomp::ParsePicture;
using rescomp::SourceError;

// The message of the error a source raises, or "" when it parses.
template <typename Parse>
std::string ErrorOf(Parse parse, const std::string& text) {
  // The path is the same for pictures and dialogs, so expected messages in both tables begin with
  // "x.pix:". Only SourceError is caught: an exception of another type leaves this helper and
  // fails the calling test.
  try {
    parse("x.pix", text);
  } catch (const SourceError& e) {
    return e.what();
  }
  // An accepted source yields an empty string, which cannot start with "x.pix:", so a malformed
  // case that parses by mistake still fails its check.
  return "";
}

// The source has a leading comment line and a blank line after the last pixel row; neither may
// count as a row or upset the parse.
TEST(RescompPicture, ParsesACursorWithMaskAndHotSpot) {
  rescomp::PictureSource p = ParsePicture("c.pix",
                                          "# a comment\n"
                                          "cursor 7 3x2 hotspot 2,1\n"
                                          "legend . transparent\n"
                                          "legend ~ inverted\n"
                                          "legend K black\n"
                                          "legend W white\n"
                                          "pixels\n"
                                          ".KW\n"
                                          "~W.\n"
                                          "\n");
  EXPECT_EQ(p.kind, rescomp::Kind::Cursor);
  EXPECT_EQ(p.name.number, 7);
  EXPECT_TRUE(p.name.text.empty());
  EXPECT_EQ(p.width, 3);
  EXPECT_EQ(p.height, 2);
  // The hot spot counts from zero, so 2,1 is the last pixel of a 3x2 picture and the furthest one
  // the parser may accept.
  EXPECT_EQ(p.hotX, 2);
  EXPECT_EQ(p.hotY, 1);
  // Row ".KW" gives 0, 0, FFFFFF and row "~W." gives FFFFFF, FFFFFF, 0. Transparent and inverted
  // pixels both set the mask and differ just in colour: black for transparent, white for inverted.
  EXPECT_EQ(p.rgb, (std::vector<uint32_t>{0, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0}));
  EXPECT_EQ(p.mask, (std::vector<uint8_t>{1, 0, 0, 1, 0, 1}));
}

// The source uses CRLF line ends. The carriage return must not be taken as a pixel, or the row
// "rg" would be three wide instead of two.
TEST(RescompPicture, BitmapsHaveNoMaskAndNamesKeepTheirSpelling) {
  rescomp::PictureSource p =
      ParsePicture("b.pix", "bitmap Dial 2x1\r\nlegend r red\r\nlegend g lime\r\npixels\r\nrg\r\n");
  EXPECT_EQ(p.name.text, "Dial");
  EXPECT_EQ(p.rgb, (std::vector<uint32_t>{0xFF0000, 0x00FF00}));
  // A bitmap's mask is an empty vector, not a vector of zeros; code that reads masks has to test
  // for that before indexing.
  EXPECT_TRUE(p.mask.empty());
}

TEST(RescompPicture, MalformedSourcesNameFileAndLine) {
  const std::string head = "icon A 2x2\nlegend K black\nlegend . transparent\npixels\n";
  struct Case {
    std::string text;
    std::string error;  // expected start of the message after "x.pix:"
  } cases[] = {
      {"", "1: empty resource file"},
      {"picture A 2x2\n", "1: expected \"bitmap\""},
      {"icon A 2by2\n", "1: bad size"},
      {"icon A 0x2\n", "1: bad size"},
      {"icon A 2x2 extra\n", "1: expected: icon NAME WxH"},
      {"cursor 4 2x2\n", "1: expected: cursor NAME WxH hotspot X,Y"},
      {"cursor 4 2x2 hotspot 2,0\n", "1: hot spot lies outside"},
      {"bitmap 0 2x2\n", "1: resource number out of range"},
      {"icon A 2x2\nlegend K crimson\n", "2: unknown colour \"crimson\""},
      {"icon A 2x2\nlegend KK black\n", "2: expected: legend CHAR COLOUR"},
      {"icon A 2x2\nlegend K black\nlegend K white\n", "3: 'K' defined twice"},
      {"icon A 2x2\nlegend # black\n", "2: '#' starts a comment"},
      {"bitmap A 2x2\nlegend . transparent\n", "2: a bitmap has no mask"},
      {"icon A 2x2\nlegend ~ inverted\n", "2: \"inverted\" is for cursors only"},
      {"cursor 1 2x2 hotspot 0,0\nlegend r red\n", "2: cursors are monochrome"},
      {"icon A 2x2\npixels\n", "2: no legend before the pixels"},
      {"icon A 2x2\nlegend K black\nKK\n", "3: expected \"legend\" or \"pixels\""},
      {"icon A 2x2\nlegend K black\n", "2: no \"pixels\" section"},
      {head + "KK\nK\n", "6: row 1 is 1 pixels wide, expected 2"},
      {head + "KKK\n", "5: row 0 is 3 pixels wide"},
      {head + "K.\n.X\n", "6: column 1: character 'X' is not in the legend"},
      {head + "KK\n", "5: only 1 of 2 pixel rows"},
      {head + "KK\nKK\nKK\n", "7: more than 2 pixel rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error = ErrorOf(ParsePicture, c.text);
    // Searching backwards from position 0 can match at index 0 only, so this is a "starts with"
    // test. The rest of the message is free to change, but the path, the line number and the
    // listed opening words are not.
    EXPECT_EQ(error.rfind("x.pix:" + c.error, 0), 0u) << error;
  }
}

TEST(RescompDialog, ParsesStatementsStylesAndEscapes) {
  // The doubled backslashes are for C++: the parser receives \" and \t inside the caption and \r
  // inside the control text, and has to turn them into single characters itself.
  rescomp::DialogSource d = ParseDialog("d.dlg",
                                        "dialog HELLO  # trailing comment\n"
                                        "class \"BorDlg\"\n"
                                        "caption \"Say \\\"hi\\\"\\t!\"\n"
                                        "style WS_POPUP | 0x40 | DS_MODALFRAME\n"
                                        "font \"Arial\" 8\n"
                                        "rect 1 -2 30 40\n"
                                        "control class \"STATIC\" text \"a\\rb\" id -1 rect 3 4 5 6 "
                                        "style SS_CENTER|WS_CHILD\n"
                                        "control id 1 style 1 rect 0 0 10 10 class \"BorBtn\"\n");
  EXPECT_EQ(d.name.text, "HELLO");
  EXPECT_EQ(d.className, "BorDlg");
  EXPECT_EQ(d.caption, "Say \"hi\"\t!");
  // The number 0x40 in the source is the value of DS_SETFONT, which shows that names and plain
  // numbers can be mixed in one style expression.
  EXPECT_EQ(d.style, win::WS_POPUP | win::DS_SETFONT | win::DS_MODALFRAME);
  EXPECT_EQ(d.fontFace, "Arial");
  EXPECT_EQ(d.fontPoints, 8);
  // Positions may be negative; the table of malformed templates shows that a negative width or
  // height is refused.
  EXPECT_EQ(d.y, -2);
  // This has to be an ASSERT, because the lines below index both items and must not run on a
  // shorter list.
  ASSERT_EQ(d.items.size(), 2u);
  EXPECT_EQ(d.items[0].text, "a\rb");
  EXPECT_EQ(d.items[0].id, -1);
  // The bar needs no spaces around it here, while the dialog's own style line has them; both
  // spellings must parse.
  EXPECT_EQ(d.items[0].style, win::SS_CENTER | win::WS_CHILD);
  EXPECT_EQ(d.items[0].cy, 6);
  EXPECT_EQ(d.items[1].className, "BorBtn");  // fields in any order
  // The text field may be left out of a control and then reads as empty, unlike class, id, rect
  // and style, which are required.
  EXPECT_EQ(d.items[1].text, "");
}

TEST(RescompDialog, MalformedTemplatesNameFileAndLine) {
  const std::string head = "dialog D\nstyle WS_POPUP\nrect 0 0 10 10\n";
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "1: empty template"},
      {"caption \"x\"\n", "1: a template starts with"},
      {"dialog D\n", "1: a template needs rect and style"},
      {head + "style WS_POPUP | WS_BOGUS\n", "4: unknown style \"WS_BOGUS\""},
      {head + "style WS_POPUP |\n", "4: expected a word at the end of the line"},
      {head + "caption About\n", "4: expected a quoted string"},
      {head + "caption \"About\n", "4: unterminated string"},
      {head + "caption \"a\\qb\"\n", "4: unknown escape \\q"},
      {head + "font \"Arial\" 0\n", "4: font size must be positive"},
      {head + "rect 0 0 ten 10\n", "4: expected a number, found \"ten\""},
      {head + "rect 0 0 70000 10\n", "4: number out of 16-bit range"},
      {head + "rect 0 0 -1 10\n", "4: a negative width or height"},
      {head + "rect 0 0 1 1 1\n", "4: unexpected \"1\""},
      {head + "menu \"x\"\n", "4: unknown statement \"menu\""},
      {head + "control class \"A\" id 1 rect 0 0 1 1\n", "4: a control needs class, id, rect and style"},
      {head + "control class \"A\" id 1 id 2 rect 0 0 1 1 style 0\n", "4: \"id\" given twice"},
      {head + "control class \"A\" colour 1\n", "4: unknown control field \"colour\""},
      {head + "control class \"\" id 1 rect 0 0 1 1 style 0\n", "4: empty class name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error = ErrorOf(ParseDialog, c.text);
    EXPECT_EQ(error.rfind("x.pix:" + c.error, 0), 0u) << error;
  }
}

// The emitted module must carry the bytes of strings exactly, whatever they hold.
TEST(RescompEmit, StringsAreEscapedForCpp) {
  rescomp::DialogSource d;
  d.name.text = "Q";
  // The caption holds a quote, a backslash and a carriage return, each of which would break or
  // change a C++ literal if it were written out raw.
  d.caption = "a\"b\\c\rd";
  std::string code = rescomp::EmitModule({}, {d});
  // The carriage return is expected as three octal digits. An octal escape ends after three
  // digits, so the "d" that follows stays a separate letter; a hex escape would swallow it and
  // read as \x0dd.
  EXPECT_NE(code.find("\"a\\\"b\\\\c\\015d\""), std::string::npos) << code;
  EXPECT_NE(code.find("res::RegisterModule(kEntries"), std::string::npos);
}

}  // namespace
