#include "data_access/value.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "data_access/ascii_case.h"
#include "data_access/date_time_text.h"
#include "errors/error_numbers.h"
#include "errors/program_error.h"

namespace dadarivo::db {
namespace {

errors::ProgramError invalidUseOfNull() { return {errors::number::kInvalidUseOfNull, u"Invalid use of Null"}; }
errors::ProgramError typeMismatch() { return {errors::number::kTypeMismatch, u"Type mismatch"}; }
errors::ProgramError overflow() { return {errors::number::kOverflow, u"Overflow"}; }

std::int32_t checkedLong(double value) {
  if (!(value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())) {
    throw overflow();
  }
  return static_cast<std::int32_t>(value);
}

// A number written as text: blanks around, an optional sign, digits and an
// optional fraction. A fraction rounds half to even, as the conversion of a
// decimal text to a whole number does.
std::optional<double> numberInText(TextView text) {
  const TextView number = TrimmedBlanks(text);
  std::size_t i = 0;
  if (i < number.size() && (number[i] == u'+' || number[i] == u'-')) ++i;
  std::size_t digits = 0;
  bool point = false;
  for (; i < number.size(); ++i) {
    if (number[i] >= u'0' && number[i] <= u'9') {
      ++digits;
    } else if (number[i] == u'.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  // from_chars does not depend on the locale and takes no "+".
  const std::string ascii = ToUtf8(number.substr(number[0] == u'+' ? 1 : 0));
  double value = 0;
  std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  return std::nearbyint(value);
}

}  // namespace

Value Value::text(Text value) {
  Value result;
  result.data_ = std::move(value);
  return result;
}

Value Value::integer(std::int64_t value) {
  Value result;
  result.data_ = value;
  return result;
}

Value Value::yesNo(bool value) {
  Value result;
  result.data_ = value;
  return result;
}

Value Value::dateTime(DateTime value) {
  Value result;
  result.data_ = value;
  return result;
}

Text Value::appendedToEmptyText() const {
  if (isNull()) return Text();
  return toTextStrict();
}

Text Value::toTextStrict() const {
  if (const auto* text = std::get_if<Text>(&data_)) return *text;
  if (const auto* number = std::get_if<std::int64_t>(&data_)) return DecimalText(*number);
  if (const auto* yes = std::get_if<bool>(&data_)) return *yes ? u"True" : u"False";
  if (const auto* when = std::get_if<DateTime>(&data_)) return DisplayDateTimeText(*when);
  throw invalidUseOfNull();
}

Text Value::yesNoTextStrict() const {
  static constexpr std::array<TextView, 5> kYes{u"TRUE", u"YES", u"ON", u"-1", u"1"};
  static constexpr std::array<TextView, 4> kNo{u"FALSE", u"NO", u"OFF", u"0"};
  if (const auto* yes = std::get_if<bool>(&data_)) return *yes ? u"True" : u"False";
  if (const auto* number = std::get_if<std::int64_t>(&data_)) return *number != 0 ? u"True" : u"False";
  if (const auto* text = std::get_if<Text>(&data_)) {
    const Text word = AsciiUppercase(TrimmedBlanks(*text));
    if (std::find(kYes.begin(), kYes.end(), word) != kYes.end()) return u"True";
    if (std::find(kNo.begin(), kNo.end(), word) != kNo.end()) return u"False";
  }
  if (isNull()) throw invalidUseOfNull();
  throw typeMismatch();
}

std::int32_t Value::toLongStrict() const {
  if (const auto* number = std::get_if<std::int64_t>(&data_)) {
    if (*number < std::numeric_limits<std::int32_t>::min() || *number > std::numeric_limits<std::int32_t>::max()) {
      throw overflow();
    }
    return static_cast<std::int32_t>(*number);
  }
  if (const auto* yes = std::get_if<bool>(&data_)) return *yes ? -1 : 0;
  if (const auto* text = std::get_if<Text>(&data_)) {
    const auto number = numberInText(*text);
    if (!number) throw typeMismatch();
    return checkedLong(*number);
  }
  if (isNull()) throw invalidUseOfNull();
  throw typeMismatch();  // a date/time is no count
}

}  // namespace dadarivo::db
