#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/clock.h"
#include "tests/fixtures/memory_settings_store.h"

namespace {

struct Setting {
  const char* key;
  const char* value;
};

std::string Format(int h, int m, int s, std::vector<Setting> settings, bool omitSeconds = false) {
  MemorySettingsStore intl;
  // Values go in as text, numbers included, so a case can also hold something like "yes" where an
  // integer is expected.
  for (const Setting& st : settings) intl.Set("intl", st.key, st.value);
  return FormatTime(h, m, s, omitSeconds, intl);
}

// Logs how each setting is asked for: the default and the buffer size matter as much as
// the key.
class AskingStore : public MemorySettingsStore {
 public:
  std::vector<std::string> asked;
  int ReadInt(const char* section, const char* key, int def) override {
    // The default is part of the entry, so reading iTime logs as "intl/iTime int 0" and a changed
    // default fails the comparison.
    asked.push_back(std::string(section) + "/" + key + " int " + std::to_string(def));
    return MemorySettingsStore::ReadInt(section, key, def);
  }
  std::string ReadString(const char* section, const char* key, const char* def,
                         int bufferSize) override {
    // Quotes around the default keep its ends visible in the log: s1159 is noted as intl/s1159
    // "AM" 4.
    asked.push_back(std::string(section) + "/" + key + " \"" + def + "\" " +
                    std::to_string(bufferSize));
    return MemorySettingsStore::ReadString(section, key, def, bufferSize);
  }
};

}  // namespace

TEST(FormatTime, WorkedExamples) {
  // With iTime 0, hour 13 becomes 13 - 12 = 1 and takes the PM suffix. With iTime 1 the suffix is
  // empty but the space before it stays, hence the trailing blank in "13:05:09 ". An iTLZero of 2
  // does not pad the hour; in these cases 1 does.
  struct Case {
    int h, m, s;
    std::vector<Setting> settings;
    const char* text;
  } cases[] = {
      {13, 5, 9, {{"iTime", "0"}, {"iTLZero", "0"}}, "1:05:09 PM"},
      {13, 5, 9, {{"iTime", "1"}, {"iTLZero", "0"}}, "13:05:09 "},
      {0, 0, 0, {{"iTime", "0"}}, "12:00:00 AM"},
      {12, 30, 0, {{"iTime", "0"}}, "12:30:00 PM"},
      {9, 7, 3, {{"iTime", "0"}, {"iTLZero", "1"}}, "09:07:03 AM"},
      {7, 8, 9, {{"iTime", "1"}, {"iTLZero", "1"}}, "07:08:09 "},
      {7, 8, 9, {{"iTime", "1"}, {"iTLZero", "2"}}, "7:08:09 "},
      {13, 5, 9, {{"iTime", "0"}, {"sTime", "."}}, "1.05.09 PM"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.h, c.m, c.s, c.settings), c.text);
}

TEST(FormatTime, HoursOfBothClocks) {
  // Minutes and seconds stay at 34 and 56, so just the hour and the suffix vary. Hour 21 shows
  // both steps together: 21 - 12 = 9, then iTLZero 1 pads it to 09.
  struct Case {
    int hour;
    std::vector<Setting> settings;
    const char* text;
  } cases[] = {
      // 12-hour clock: midnight and noon are 12, afternoon hours lose 12.
      {0, {}, "12:34:56 AM"},
      {1, {}, "1:34:56 AM"},
      {11, {}, "11:34:56 AM"},
      {12, {}, "12:34:56 PM"},
      {13, {}, "1:34:56 PM"},
      {21, {{"iTLZero", "1"}}, "09:34:56 PM"},
      {23, {}, "11:34:56 PM"},
      // 24-hour clock: any iTime but 0; the hour stays, the suffix is empty.
      {0, {{"iTime", "1"}}, "0:34:56 "},
      {0, {{"iTime", "1"}, {"iTLZero", "1"}}, "00:34:56 "},
      {9, {{"iTime", "-3"}, {"iTLZero", "1"}}, "09:34:56 "},
      {10, {{"iTime", "2"}, {"iTLZero", "1"}}, "10:34:56 "},
      {23, {{"iTime", "1"}}, "23:34:56 "},
      // A value that is no number reads as 0.
      {15, {{"iTime", "yes"}, {"iTLZero", "one"}}, "3:34:56 PM"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.hour, 34, 56, c.settings), c.text);
}

TEST(FormatTime, MinutesAndSecondsAlwaysHaveTwoDigits) {
  // iTLZero governs the hour alone. Hour 10 has two digits anyway, so a difference between the
  // three settings could come only from the minutes or seconds.
  for (const char* zero : {"0", "1", "2"}) {
    EXPECT_EQ(Format(10, 0, 0, {{"iTLZero", zero}}), "10:00:00 AM");
    EXPECT_EQ(Format(10, 9, 1, {{"iTLZero", zero}}), "10:09:01 AM");
    EXPECT_EQ(Format(10, 10, 59, {{"iTLZero", zero}}), "10:10:59 AM");
  }
}

TEST(FormatTime, StringSettingsAreCutToThreeAndAnEmptyValueIsKept) {
  // The strings are read with a buffer of 4, which leaves three characters and the terminator:
  // "nachm." becomes "nac". An empty value is not replaced by the default, so an empty sTime joins
  // 1, 07 and 03 into "10703 PM".
  struct Case {
    int hour;
    std::vector<Setting> settings;
    const char* text;
  } cases[] = {
      {9, {{"s1159", "vorm"}}, "9:07:03 vor"},
      {14, {{"s2359", "nachm."}}, "2:07:03 nac"},
      {9, {{"s1159", "a.m"}}, "9:07:03 a.m"},
      {13, {{"sTime", "h::"}}, "1h::07h::03 PM"},
      {13, {{"sTime", "----"}}, "1---07---03 PM"},
      {9, {{"s1159", ""}}, "9:07:03 "},
      {13, {{"s2359", ""}}, "1:07:03 "},
      {13, {{"sTime", ""}}, "10703 PM"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.hour, 7, 3, c.settings), c.text);
}

TEST(FormatTime, OmittingSecondsDropsThemWithTheirSeparator) {
  // Only the second separator goes with the seconds; the space and suffix still follow the
  // minutes.
  EXPECT_EQ(Format(13, 5, 9, {}, true), "1:05 PM");
  EXPECT_EQ(Format(7, 8, 9, {{"iTime", "1"}, {"iTLZero", "1"}, {"sTime", "."}}, true),
            "07.08 ");
}

TEST(FormatTime, ReadsTheFiveSettingsInOrderWithTheirDefaultsAndBuffers) {
  AskingStore intl;
  EXPECT_EQ(FormatTime(16, 20, 0, false, intl), "4:20:00 PM");
  const std::vector<std::string> expected = {
      "intl/s1159 \"AM\" 4", "intl/s2359 \"PM\" 4", "intl/sTime \":\" 4",
      "intl/iTime int 0",    "intl/iTLZero int 0",
  };
  EXPECT_EQ(intl.asked, expected);
  // Read afresh on every call: nothing is kept between two paints.
  intl.asked.clear();
  // The same 16:20:00 must now change from "4:20:00 PM" to "16:20:00 ". A setting kept from the
  // first call would show in the text as well as in the log.
  intl.Set("intl", "iTime", "1");
  EXPECT_EQ(FormatTime(16, 20, 0, false, intl), "16:20:00 ");
  EXPECT_EQ(intl.asked, expected);
}

// The period that brings the clock's next tick just after the wall clock's second turns,
// by how far into its second the wall clock is at a tick: none while the tick is within a
// moment of the turn, else the rest of the second and the moment after it.
TEST(ClockTick, PeriodToTheSecond) {
  const struct {
    int millisecond, period;
  } cases[] = {
      {0, 0},    {1, 0},       {kOnTheSecondMs - 1, 0},
      {kOnTheSecondMs, 1000 - kOnTheSecondMs + kTickAfterTurnMs},
      {500, 502}, {998, 4},    {999, 3},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PeriodToTheSecond(c.millisecond), c.period) << c.millisecond;
}
