#include "odbc_engine/odbc_column_value.h"

#include <charconv>
#include <string>

#include "data_access/ascii_case.h"
#include "data_access/date_time_text.h"

namespace dadarivo::db::odbc {
namespace {

std::optional<std::int64_t> wholeNumber(TextView text) {
  const std::string digits = ToUtf8(text);
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
  return number;
}

// Drivers write a date/time as "YYYY-MM-DD HH:MM:SS[.fff]". A day with no
// time is a date; the day 12/30/1899 (day zero of the Access calendar)
// carries a time only.
std::optional<DateTime> dateTimeOf(TextView text) {
  if (const auto dot = text.find(u'.'); dot != TextView::npos && dot >= 19) text = text.substr(0, dot);
  auto value = ParseStoredDateTime(text);
  if (!value) return std::nullopt;
  if (value->hasDate && value->hasTime) {
    if (value->year == 1899 && value->month == 12 && value->day == 30) {
      value->hasDate = false;
      value->year = value->month = value->day = 0;
    } else if (value->hour == 0 && value->minute == 0 && value->second == 0) {
      value->hasTime = false;
    }
  }
  return value;
}

}  // namespace

ColumnKind ColumnKindOf(SQLSMALLINT sqlType, TextView declaredType) {
  switch (sqlType) {
    case SQL_BIT:
      return ColumnKind::YesNo;
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
      return ColumnKind::Integer;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
      return ColumnKind::DateTime;
    default:
      return ColumnTypeFromDeclaration(declaredType).kind;
  }
}

Value ValueFromDriverText(const std::optional<Text>& text, ColumnKind kind) {
  if (!text) return Value();
  switch (kind) {
    case ColumnKind::YesNo:
      if (EqualsIgnoringCase(*text, u"True")) return Value::yesNo(true);
      if (EqualsIgnoringCase(*text, u"False")) return Value::yesNo(false);
      if (const auto number = wholeNumber(*text)) return Value::yesNo(*number != 0);
      break;
    case ColumnKind::Integer:
    case ColumnKind::Other:
      if (const auto number = wholeNumber(*text)) return Value::integer(*number);
      break;
    case ColumnKind::DateTime:
      if (const auto value = dateTimeOf(*text)) return Value::dateTime(*value);
      break;
    case ColumnKind::Text:
      break;
  }
  return Value::text(*text);
}

}  // namespace dadarivo::db::odbc
