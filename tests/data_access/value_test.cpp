#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "data_access/date_time_text.h"
#include "data_access/value.h"
#include "errors/error_numbers.h"
#include "errors/program_error.h"
#include "support/error_of.h"

namespace dadarivo::testing {
namespace {

using db::DateTime;
using db::Value;
namespace number = errors::number;

DateTime date(int year, int month, int day) { return DateTime{year, month, day, 0, 0, 0, true, false}; }
DateTime time(int hour, int minute, int second) { return DateTime{0, 0, 0, hour, minute, second, false, true}; }
DateTime both(int year, int month, int day, int hour, int minute, int second) {
  return DateTime{year, month, day, hour, minute, second, true, true};
}

TEST(ValueTextTest, NullAppendsAsEmptyButIsAnErrorStrictly) {
  EXPECT_EQ(Value().appendedToEmptyText(), u"");
  const auto error = errorOf([] { Value().toTextStrict(); });
  EXPECT_EQ(error.number(), number::kInvalidUseOfNull);
  EXPECT_EQ(error.description(), u"Invalid use of Null");
}

struct TextCase {
  Value value;
  const char16_t* text;
};

class ValueTextFormTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ValueTextFormTest, IsTheSameAppendedAndStrict) {
  EXPECT_EQ(GetParam().value.appendedToEmptyText(), GetParam().text);
  EXPECT_EQ(GetParam().value.toTextStrict(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ValueTextFormTest,
    ::testing::Values(TextCase{Value::text(u"Easter"), u"Easter"}, TextCase{Value::text(u""), u""},
                      TextCase{Value::integer(42), u"42"}, TextCase{Value::integer(-7), u"-7"},
                      TextCase{Value::yesNo(true), u"True"}, TextCase{Value::yesNo(false), u"False"},
                      TextCase{Value::dateTime(date(2011, 4, 24)), u"4/24/2011"},
                      TextCase{Value::dateTime(date(2011, 12, 31)), u"12/31/2011"},
                      TextCase{Value::dateTime(time(0, 0, 0)), u"12:00:00 AM"},
                      TextCase{Value::dateTime(time(0, 30, 5)), u"12:30:05 AM"},
                      TextCase{Value::dateTime(time(12, 0, 0)), u"12:00:00 PM"},
                      TextCase{Value::dateTime(time(23, 59, 0)), u"11:59:00 PM"},
                      TextCase{Value::dateTime(both(2011, 1, 1, 9, 5, 0)), u"1/1/2011 9:05:00 AM"}));

struct LongCase {
  Value value;
  std::int32_t result;
};

class ValueLongTest : public ::testing::TestWithParam<LongCase> {};

TEST_P(ValueLongTest, Converts) { EXPECT_EQ(GetParam().value.toLongStrict(), GetParam().result); }

INSTANTIATE_TEST_SUITE_P(Values, ValueLongTest,
                         ::testing::Values(LongCase{Value::integer(0), 0}, LongCase{Value::integer(5), 5},
                                           LongCase{Value::integer(2147483647), 2147483647},
                                           LongCase{Value::integer(-2147483648LL), -2147483647 - 1},
                                           LongCase{Value::yesNo(true), -1}, LongCase{Value::yesNo(false), 0},
                                           LongCase{Value::text(u"12"), 12}, LongCase{Value::text(u" -7 "), -7},
                                           LongCase{Value::text(u"2.5"), 2}, LongCase{Value::text(u"3.5"), 4},
                                           LongCase{Value::text(u"+8"), 8}));

struct LongErrorCase {
  Value value;
  std::int32_t number;
};

class ValueLongErrorTest : public ::testing::TestWithParam<LongErrorCase> {};

TEST_P(ValueLongErrorTest, Fails) {
  const auto error = errorOf([] { GetParam().value.toLongStrict(); });
  EXPECT_EQ(error.number(), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Values, ValueLongErrorTest,
                         ::testing::Values(LongErrorCase{Value(), number::kInvalidUseOfNull},
                                           LongErrorCase{Value::integer(2147483648LL), number::kOverflow},
                                           LongErrorCase{Value::integer(-2147483649LL), number::kOverflow},
                                           LongErrorCase{Value::text(u"2147483648"), number::kOverflow},
                                           LongErrorCase{Value::text(u"ten"), number::kTypeMismatch},
                                           LongErrorCase{Value::text(u""), number::kTypeMismatch},
                                           LongErrorCase{Value::text(u"1.2.3"), number::kTypeMismatch},
                                           LongErrorCase{Value::dateTime(date(2011, 1, 1)), number::kTypeMismatch}));

TEST(ValueLongTest, OverflowSaysSo) {
  EXPECT_EQ(errorOf([] { Value::integer(1LL << 40).toLongStrict(); }).description(), u"Overflow");
  EXPECT_EQ(errorOf([] { Value::text(u"x").toLongStrict(); }).description(), u"Type mismatch");
}

struct WrittenCase {
  const char16_t* text;
  std::optional<DateTime> value;
};

class WrittenDateTimeTest : public ::testing::TestWithParam<WrittenCase> {};

TEST_P(WrittenDateTimeTest, Parses) { EXPECT_EQ(db::ParseWrittenDateTime(GetParam().text), GetParam().value); }

INSTANTIATE_TEST_SUITE_P(
    Texts, WrittenDateTimeTest,
    ::testing::Values(WrittenCase{u"1/1/2011", date(2011, 1, 1)}, WrittenCase{u"12/31/2011", date(2011, 12, 31)},
                      WrittenCase{u"02/09/2011", date(2011, 2, 9)}, WrittenCase{u"2/29/2012", date(2012, 2, 29)},
                      WrittenCase{u"2/29/2000", date(2000, 2, 29)}, WrittenCase{u"2011-03-13", date(2011, 3, 13)},
                      WrittenCase{u"0:00 AM", time(0, 0, 0)}, WrittenCase{u"12:00 AM", time(0, 0, 0)},
                      WrittenCase{u"12:59 AM", time(0, 59, 0)}, WrittenCase{u"12:00 PM", time(12, 0, 0)},
                      WrittenCase{u"11:59 PM", time(23, 59, 0)}, WrittenCase{u"1:02:03 pm", time(13, 2, 3)},
                      WrittenCase{u"9:15AM", time(9, 15, 0)}, WrittenCase{u"23:45", time(23, 45, 0)},
                      WrittenCase{u"00:00:00", time(0, 0, 0)},
                      WrittenCase{u"4/24/2011 10:30 AM", both(2011, 4, 24, 10, 30, 0)},
                      WrittenCase{u" 4/24/2011  18:00:01 ", both(2011, 4, 24, 18, 0, 1)},
                      WrittenCase{u"", std::nullopt}, WrittenCase{u"2/29/2011", std::nullopt},
                      WrittenCase{u"2/29/1900", std::nullopt}, WrittenCase{u"0/1/2011", std::nullopt},
                      WrittenCase{u"1/32/2011", std::nullopt}, WrittenCase{u"1/1/11", std::nullopt},
                      WrittenCase{u"1/1/20111", std::nullopt}, WrittenCase{u"13:00 PM", std::nullopt},
                      WrittenCase{u"24:00", std::nullopt}, WrittenCase{u"9:5 AM", std::nullopt},
                      WrittenCase{u"9:60", std::nullopt}, WrittenCase{u"9:00 XM", std::nullopt},
                      WrittenCase{u"1/1/201110:00", std::nullopt}, WrittenCase{u"noon", std::nullopt}));

TEST(StoredDateTimeTest, RoundTripsTheStoredForms) {
  for (const DateTime& value : {date(2011, 1, 1), time(23, 59, 0), both(2011, 12, 25, 0, 0, 0)}) {
    const Text stored = db::StoredDateTimeText(value);
    EXPECT_EQ(db::ParseStoredDateTime(stored), value) << ToUtf8(stored);
  }
  EXPECT_EQ(db::StoredDateTimeText(date(2011, 1, 1)), u"2011-01-01");
  EXPECT_EQ(db::StoredDateTimeText(time(7, 5, 0)), u"07:05:00");
  EXPECT_EQ(db::StoredDateTimeText(both(2011, 4, 24, 10, 30, 0)), u"2011-04-24 10:30:00");
  for (const char16_t* other : {u"1/1/2011", u"2011-02-30", u"2011-1-1", u"25:00:00", u"x"}) {
    EXPECT_EQ(db::ParseStoredDateTime(other), std::nullopt) << ToUtf8(other);
  }
}

// Both forms against the C library's printf over every time of day and the
// edges of the date fields, with and without the other half.
TEST(StoredDateTimeTest, StoredAndDisplayedFormsAreWhatPrintfWrites) {
  char buffer[64];
  const auto printed = [&](int length) { return FromUtf8(std::string_view(buffer, static_cast<std::size_t>(length))); };
  for (const DateTime& day : {date(100, 1, 1), date(999, 9, 9), date(2011, 12, 31), date(9999, 10, 31)}) {
    EXPECT_EQ(db::StoredDateTimeText(day),
              printed(std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", day.year, day.month, day.day)));
    EXPECT_EQ(db::DisplayDateTimeText(day),
              printed(std::snprintf(buffer, sizeof buffer, "%d/%d/%d", day.month, day.day, day.year)));
  }
  for (int second = 0; second < 24 * 60 * 60; second += 59) {
    const int h = second / 3600, m = second / 60 % 60, s = second % 60;
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    const char* half = h < 12 ? "AM" : "PM";
    SCOPED_TRACE(second);
    EXPECT_EQ(db::StoredDateTimeText(time(h, m, s)),
              printed(std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", h, m, s)));
    EXPECT_EQ(db::DisplayDateTimeText(time(h, m, s)),
              printed(std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d %s", h12, m, s, half)));
    EXPECT_EQ(db::StoredDateTimeText(both(2011, 3, 13, h, m, s)),
              printed(std::snprintf(buffer, sizeof buffer, "2011-03-13 %02d:%02d:%02d", h, m, s)));
    EXPECT_EQ(db::DisplayDateTimeText(both(2011, 3, 13, h, m, s)),
              printed(std::snprintf(buffer, sizeof buffer, "3/13/2011 %d:%02d:%02d %s", h12, m, s, half)));
  }
}

}  // namespace
}  // namespace dadarivo::testing
