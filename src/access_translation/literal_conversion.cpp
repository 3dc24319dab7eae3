#include "access_translation/literal_conversion.h"

#include <array>
#include <limits>
#include <string_view>

#include "data_access/ascii_case.h"
#include "data_access/date_time_text.h"
#include "data_access/access_errors.h"
#include "errors/error_numbers.h"

namespace dadarivo::db {
namespace {

SqlValue toDateTime(const Literal& literal) {
  if (literal.kind == Literal::Kind::Date) return StoredDateTimeText(*literal.date);
  if (literal.kind == Literal::Kind::Text) {
    if (const auto value = ParseWrittenDateTime(literal.text)) return StoredDateTimeText(*value);
  }
  throw failure::DataTypeMismatch();
}

SqlValue toYesNo(const Literal& literal) {
  if (literal.kind == Literal::Kind::Date) throw failure::DataTypeMismatch();
  static constexpr std::array<std::u16string_view, 5> kYes{u"1", u"-1", u"TRUE", u"YES", u"ON"};
  static constexpr std::array<std::u16string_view, 4> kNo{u"0", u"FALSE", u"NO", u"OFF"};
  const Text word = AsciiUppercase(TrimmedBlanks(literal.text));
  for (TextView yes : kYes) {
    if (word == yes) return std::int64_t{-1};
  }
  for (TextView no : kNo) {
    if (word == no) return std::int64_t{0};
  }
  throw failure::DataTypeMismatch();
}

SqlValue toInteger(const Literal& literal, const ColumnType& column) {
  if (literal.kind == Literal::Kind::Date) throw failure::DataTypeMismatch();
  const TextView text = TrimmedBlanks(literal.text);
  std::size_t at = 0;
  const bool negative = !text.empty() && text[0] == u'-';
  if (!text.empty() && (text[0] == u'-' || text[0] == u'+')) ++at;
  if (at == text.size()) throw failure::DataTypeMismatch();
  // Accumulated as a negative number, which reaches the 64-bit minimum.
  std::int64_t value = 0;
  bool tooLarge = false;
  for (; at < text.size(); ++at) {
    if (text[at] < u'0' || text[at] > u'9') throw failure::DataTypeMismatch();
    const int digit = text[at] - u'0';
    if (value < (std::numeric_limits<std::int64_t>::min() + digit) / 10) {
      tooLarge = true;
    } else {
      value = value * 10 - digit;
    }
  }
  if (!negative) {
    if (value == std::numeric_limits<std::int64_t>::min()) tooLarge = true;
    value = -value;
  }
  if (tooLarge || value < column.minimum || value > column.maximum) {
    throw errors::ProgramError(errors::number::kDataOverflow, u"Numeric field overflow.");
  }
  return value;
}

SqlValue toText(const Literal& literal, const ColumnType& column, TextView columnName) {
  Text shown;
  TextView text = literal.text;
  if (literal.kind == Literal::Kind::Date) {
    shown = DisplayDateTimeText(*literal.date);
    text = shown;
  }
  if (column.maxLength && text.size() > *column.maxLength) {
    throw errors::ProgramError(errors::number::kDataOverflow,
                               u"The field '" + Text(columnName) + u"' is too small for the value (at most " +
                                   DecimalText(static_cast<std::int64_t>(*column.maxLength)) + u" characters).");
  }
  return Text(text);
}

}  // namespace

SqlValue ConvertLiteral(const Literal& literal, const ColumnType& column, TextView columnName) {
  switch (column.kind) {
    case ColumnKind::DateTime:
      return toDateTime(literal);
    case ColumnKind::YesNo:
      return toYesNo(literal);
    case ColumnKind::Integer:
      return toInteger(literal, column);
    case ColumnKind::Text:
      return toText(literal, column, columnName);
    case ColumnKind::Other:
      break;
  }
  if (literal.kind == Literal::Kind::Date) return StoredDateTimeText(*literal.date);
  return Text(literal.text);
}

}  // namespace dadarivo::db
