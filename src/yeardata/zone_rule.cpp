#include "yeardata/zone_rule.h"

#include <cctype>

namespace dadarivo::yeardata {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::seconds;

// Reads from the front of a text, consuming what it reads.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool done() const { return text_.empty(); }
  bool take(char c) {
    if (text_.empty() || text_.front() != c) return false;
    text_.remove_prefix(1);
    return true;
  }
  std::optional<int> number(int most) {
    int value = 0;
    std::size_t digits = 0;
    while (digits < text_.size() && std::isdigit(static_cast<unsigned char>(text_[digits])) && digits < 3) {
      value = value * 10 + (text_[digits] - '0');
      ++digits;
    }
    if (digits == 0 || value > most) return std::nullopt;
    text_.remove_prefix(digits);
    return value;
  }
  // A zone abbreviation: three or more letters, or "<...>" of letters, digits, '+' and '-'.
  bool name() {
    std::size_t length = 0;
    if (take('<')) {
      while (length < text_.size() && text_[length] != '>') ++length;
      if (length < 3 || length == text_.size()) return false;
      text_.remove_prefix(length + 1);
      return true;
    }
    while (length < text_.size() && std::isalpha(static_cast<unsigned char>(text_[length]))) ++length;
    if (length < 3) return false;
    text_.remove_prefix(length);
    return true;
  }
  // [+-]hh[:mm[:ss]], hours up to `mostHours`.
  std::optional<seconds> time(int mostHours) {
    const int sign = take('-') ? -1 : (take('+'), 1);
    const auto h = number(mostHours);
    if (!h) return std::nullopt;
    seconds value = hours{*h};
    for (const int scale : {60, 1}) {
      if (!take(':')) break;
      const auto part = number(59);
      if (!part) return std::nullopt;
      value += seconds{*part * scale};
    }
    return sign * value;
  }
  bool startsWithDigitOrSign() const {
    return !text_.empty() &&
           (std::isdigit(static_cast<unsigned char>(text_.front())) || text_.front() == '+' || text_.front() == '-');
  }

 private:
  std::string_view text_;
};

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

std::optional<ZoneRule> ZoneRule::Parse(std::string_view text) {
  Reader reader(text);
  ZoneRule rule;
  if (!reader.name()) return std::nullopt;
  const auto standard = reader.time(24);
  if (!standard) return std::nullopt;
  rule.standardWest_ = *standard;
  if (reader.done()) return rule;
  if (!reader.name()) return std::nullopt;
  rule.daylightWest_ = rule.standardWest_ - hours{1};
  if (reader.startsWithDigitOrSign()) {
    const auto daylight = reader.time(24);
    if (!daylight) return std::nullopt;
    rule.daylightWest_ = *daylight;
  }
  for (Switch* change : {&rule.start_, &rule.end_}) {
    if (!reader.take(',')) return std::nullopt;
    if (reader.take('M')) {
      const auto month = reader.number(12);
      const bool dot1 = reader.take('.');
      const auto week = reader.number(5);
      const bool dot2 = reader.take('.');
      const auto weekday = reader.number(6);
      if (!month || *month < 1 || !dot1 || !week || *week < 1 || !dot2 || !weekday) return std::nullopt;
      *change = {Switch::Kind::MonthWeekDay, *month, *week, *weekday, 0, hours{2}};
    } else {
      const bool julian = reader.take('J');
      const auto day = reader.number(365);
      if (!day || (julian && *day < 1)) return std::nullopt;
      *change = {julian ? Switch::Kind::JulianNoLeap : Switch::Kind::ZeroBased, 0, 0, 0, *day, hours{2}};
    }
    if (reader.take('/')) {
      const auto time = reader.time(167);
      if (!time) return std::nullopt;
      change->time = *time;
    }
  }
  if (!reader.done()) return std::nullopt;
  return rule;
}

std::chrono::sys_seconds ZoneRule::LocalMomentOf(const Switch& change, int year) {
  CivilDay day;
  switch (change.kind) {
    case Switch::Kind::MonthWeekDay: {
      const auto month = static_cast<unsigned>(change.month);
      const std::chrono::weekday weekday{static_cast<unsigned>(change.weekday)};
      day = change.week == 5 ? LastWeekdayOf(year, month, weekday)
                             : NthWeekdayOf(year, month, weekday, static_cast<unsigned>(change.week));
      break;
    }
    case Switch::Kind::JulianNoLeap:
      day = MakeDay(year, 1, 1) + days{change.day - 1};
      if (IsLeap(year) && change.day >= 60) day += days{1};
      break;
    case Switch::Kind::ZeroBased:
      day = MakeDay(year, 1, 1) + days{change.day};
      break;
  }
  return std::chrono::sys_seconds{day} + change.time;
}

CivilDay ZoneRule::CivilDayAt(std::chrono::sys_seconds utc) const {
  const std::chrono::sys_seconds standard = utc - standardWest_;
  if (!daylightWest_) return std::chrono::floor<days>(standard);
  const int year = static_cast<int>(std::chrono::year_month_day{std::chrono::floor<days>(standard)}.year());
  // The start is given in standard time, the end in daylight saving time.
  const std::chrono::sys_seconds start = LocalMomentOf(start_, year) + standardWest_;
  const std::chrono::sys_seconds end = LocalMomentOf(end_, year) + *daylightWest_;
  const bool daylight = start < end ? (utc >= start && utc < end) : !(utc >= end && utc < start);
  return std::chrono::floor<days>(utc - (daylight ? *daylightWest_ : standardWest_));
}

}  // namespace dadarivo::yeardata
