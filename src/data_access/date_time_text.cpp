#include "data_access/date_time_text.h"

#include <chrono>
#include <string_view>

#include "data_access/ascii_case.h"

namespace dadarivo::db {
namespace {

bool isDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

// Reads between minDigits and maxDigits decimal digits at `at`.
std::optional<int> readNumber(TextView text, std::size_t& at, std::size_t minDigits, std::size_t maxDigits) {
  std::size_t count = 0;
  int value = 0;
  while (at < text.size() && isDigit(text[at]) && count < maxDigits) {
    value = value * 10 + (text[at] - u'0');
    ++at;
    ++count;
  }
  if (count < minDigits || (at < text.size() && isDigit(text[at]))) return std::nullopt;
  return value;
}

bool expect(TextView text, std::size_t& at, char16_t unit) {
  if (at >= text.size() || text[at] != unit) return false;
  ++at;
  return true;
}

void skipBlanks(TextView text, std::size_t& at) {
  while (at < text.size() && text[at] == u' ') ++at;
}

// Writes `value` in decimal at `at`, with leading zeros to at least `width`
// characters (a minus sign counting as one), as printf's "%0*d" writes it,
// and returns the end. Stored and displayed dates are written once per
// value the engines bind or read, often enough that printf's cost showed in
// whole runs.
char16_t* putNumber(char16_t* at, int value, int width) {
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  char16_t digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) {
    *at++ = u'-';
    --width;
  }
  for (int pad = count; pad < width; ++pad) *at++ = u'0';
  while (count > 0) *at++ = digits[--count];
  return at;
}

// Years before 100 are not taken: a two-digit year would be ambiguous.
bool isValidDate(int year, int month, int day) {
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  return year >= 100 && year <= 9999 && date.ok();
}

// "M/D/YYYY" or "YYYY-MM-DD".
bool readDate(TextView text, std::size_t& at, DateTime& value) {
  const std::size_t start = at;
  if (auto year = readNumber(text, at, 4, 4); year && expect(text, at, u'-')) {
    auto month = readNumber(text, at, 2, 2);
    if (!month || !expect(text, at, u'-')) return false;
    auto day = readNumber(text, at, 2, 2);
    if (!day || !isValidDate(*year, *month, *day)) return false;
    value.year = *year;
    value.month = *month;
    value.day = *day;
    value.hasDate = true;
    return true;
  }
  at = start;
  auto month = readNumber(text, at, 1, 2);
  if (!month || !expect(text, at, u'/')) return false;
  auto day = readNumber(text, at, 1, 2);
  if (!day || !expect(text, at, u'/')) return false;
  auto year = readNumber(text, at, 4, 4);
  if (!year || !isValidDate(*year, *month, *day)) return false;
  value.year = *year;
  value.month = *month;
  value.day = *day;
  value.hasDate = true;
  return true;
}

// "h:mm[:ss] AM|PM" or a 24-hour "H:MM[:SS]".
bool readTime(TextView text, std::size_t& at, DateTime& value) {
  auto hour = readNumber(text, at, 1, 2);
  if (!hour || !expect(text, at, u':')) return false;
  auto minute = readNumber(text, at, 2, 2);
  if (!minute || *minute > 59) return false;
  int second = 0;
  if (at < text.size() && text[at] == u':') {
    ++at;
    auto seconds = readNumber(text, at, 2, 2);
    if (!seconds || *seconds > 59) return false;
    second = *seconds;
  }
  std::size_t afterBlanks = at;
  skipBlanks(text, afterBlanks);
  const TextView rest = text.substr(afterBlanks);
  const bool am = rest.size() >= 2 && EqualsIgnoringCase(rest.substr(0, 2), u"AM");
  const bool pm = rest.size() >= 2 && EqualsIgnoringCase(rest.substr(0, 2), u"PM");
  if (am || pm) {
    if (*hour > 12) return false;
    value.hour = *hour % 12 + (pm ? 12 : 0);
    at = afterBlanks + 2;
  } else {
    if (*hour > 23) return false;
    value.hour = *hour;
  }
  value.minute = *minute;
  value.second = second;
  value.hasTime = true;
  return true;
}

}  // namespace

std::optional<DateTime> ParseWrittenDateTime(TextView text) {
  DateTime value;
  std::size_t at = 0;
  skipBlanks(text, at);
  const std::size_t start = at;
  if (readDate(text, at, value)) {
    const std::size_t afterDate = at;
    skipBlanks(text, at);
    if (at < text.size()) {
      if (at == afterDate || !readTime(text, at, value)) return std::nullopt;
    }
  } else {
    value = DateTime();
    at = start;
    if (!readTime(text, at, value)) return std::nullopt;
  }
  skipBlanks(text, at);
  if (at != text.size()) return std::nullopt;
  return value;
}

std::optional<DateTime> ParseStoredDateTime(TextView text) {
  DateTime value;
  std::size_t at = 0;
  const auto readTwo = [&](int& out) {
    auto number = readNumber(text, at, 2, 2);
    if (!number) return false;
    out = *number;
    return true;
  };
  const auto readClock = [&] {
    if (!readTwo(value.hour) || !expect(text, at, u':') || !readTwo(value.minute) || !expect(text, at, u':') ||
        !readTwo(value.second)) {
      return false;
    }
    value.hasTime = true;
    return value.hour <= 23 && value.minute <= 59 && value.second <= 59;
  };
  if (text.size() == 8) {
    if (!readClock()) return std::nullopt;
  } else if (text.size() == 10 || text.size() == 19) {
    auto year = readNumber(text, at, 4, 4);
    if (!year || !expect(text, at, u'-') || !readTwo(value.month) || !expect(text, at, u'-') || !readTwo(value.day) ||
        !isValidDate(*year, value.month, value.day)) {
      return std::nullopt;
    }
    value.year = *year;
    value.hasDate = true;
    if (text.size() == 19 && (!(expect(text, at, u' ') || expect(text, at, u'T')) || !readClock())) {
      return std::nullopt;
    }
  } else {
    return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  return value;
}

// Room for a date and a time: six numbers of up to 11 characters (an int
// with its sign) and what stands between them.
constexpr std::size_t kDateTimeRoom = 6 * 11 + 8;

Text StoredDateTimeText(const DateTime& value) {
  char16_t text[kDateTimeRoom];
  char16_t* at = text;
  if (value.hasDate) {
    at = putNumber(at, value.year, 4);
    *at++ = u'-';
    at = putNumber(at, value.month, 2);
    *at++ = u'-';
    at = putNumber(at, value.day, 2);
    if (!value.hasTime) return Text(text, at);
    *at++ = u' ';
  }
  at = putNumber(at, value.hour, 2);
  *at++ = u':';
  at = putNumber(at, value.minute, 2);
  *at++ = u':';
  at = putNumber(at, value.second, 2);
  return Text(text, at);
}

Text DisplayDateTimeText(const DateTime& value) {
  char16_t text[kDateTimeRoom];
  char16_t* at = text;
  if (value.hasDate) {
    at = putNumber(at, value.month, 1);
    *at++ = u'/';
    at = putNumber(at, value.day, 1);
    *at++ = u'/';
    at = putNumber(at, value.year, 1);
    if (!value.hasTime) return Text(text, at);
    *at++ = u' ';
  }
  at = putNumber(at, value.hour % 12 == 0 ? 12 : value.hour % 12, 1);
  *at++ = u':';
  at = putNumber(at, value.minute, 2);
  *at++ = u':';
  at = putNumber(at, value.second, 2);
  *at++ = u' ';
  *at++ = value.hour < 12 ? u'A' : u'P';
  *at++ = u'M';
  return Text(text, at);
}

}  // namespace dadarivo::db
