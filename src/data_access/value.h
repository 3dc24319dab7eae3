#pragma once

#include <cstdint>
#include <variant>

#include "common/text.h"

namespace dadarivo::db {

// A date, a time of day, or both, as a date/time column holds it.
struct DateTime {
  int year = 0;  // with hasDate
  int month = 0;
  int day = 0;
  int hour = 0;  // with hasTime, 0..23
  int minute = 0;
  int second = 0;
  bool hasDate = false;
  bool hasTime = false;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// One field value as a record set delivers it: Null, text, whole number,
// yes/no or date/time, typed by the column's declared type.
class Value {
 public:
  Value() = default;  // Null
  static Value text(Text value);
  static Value integer(std::int64_t value);
  static Value yesNo(bool value);
  static Value dateTime(DateTime value);

  bool isNull() const { return std::holds_alternative<std::monostate>(data_); }

  // The value appended to the empty text: Null gives "", yes/no gives
  // "True" or "False", numbers their decimal digits.
  Text appendedToEmptyText() const;
  // The strict conversion to text: as above, but Null is an
  // "Invalid use of Null" error.
  Text toTextStrict() const;
  // The strict text conversion of a yes/no value, "True" or "False", for a
  // column that holds yes or no whatever its declared type: a whole number
  // is yes unless 0, a text is read as Access reads yes/no words ("True",
  // "Yes", "On", "-1", "1" / "False", "No", "Off", "0"). Null is "Invalid
  // use of Null", anything else "Type mismatch".
  Text yesNoTextStrict() const;
  // The strict conversion to a 32-bit integer: Null is "Invalid use of
  // Null", a text that is no number "Type mismatch", a number outside the
  // 32-bit range "Overflow".
  std::int32_t toLongStrict() const;

  const auto& data() const { return data_; }
  friend bool operator==(const Value&, const Value&) = default;

 private:
  std::variant<std::monostate, Text, std::int64_t, bool, DateTime> data_;
};

}  // namespace dadarivo::db
