#include "access_translation/column_type.h"

#include <array>
#include <limits>
#include <string_view>

#include "data_access/ascii_case.h"

namespace dadarivo::db {
namespace {

struct IntegerName {
  std::u16string_view name;
  std::int64_t minimum;
  std::int64_t maximum;
};

constexpr std::int64_t kLongMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kLongMax = std::numeric_limits<std::int32_t>::max();

constexpr std::array kIntegerNames{
    IntegerName{u"LONG", kLongMin, kLongMax},
    IntegerName{u"INT", kLongMin, kLongMax},
    IntegerName{u"INTEGER", kLongMin, kLongMax},
    IntegerName{u"INTEGER4", kLongMin, kLongMax},
    IntegerName{u"INT4", kLongMin, kLongMax},
    IntegerName{u"COUNTER", kLongMin, kLongMax},
    IntegerName{u"AUTOINCREMENT", kLongMin, kLongMax},
    IntegerName{u"SHORT", -32768, 32767},
    IntegerName{u"SMALLINT", -32768, 32767},
    IntegerName{u"INTEGER2", -32768, 32767},
    IntegerName{u"INT2", -32768, 32767},
    IntegerName{u"BYTE", 0, 255},
    IntegerName{u"TINYINT", 0, 255},
    IntegerName{u"INTEGER1", 0, 255},
    IntegerName{u"BIGINT", std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()},
    IntegerName{u"INT8", std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()},
};

constexpr std::array<std::u16string_view, 4> kDateTimeNames{u"DATETIME", u"DATE", u"TIME", u"TIMESTAMP"};
constexpr std::array<std::u16string_view, 6> kYesNoNames{u"YESNO", u"BIT",     u"BOOLEAN",
                                                         u"BOOL",  u"LOGICAL", u"LOGICAL1"};
constexpr std::array<std::u16string_view, 15> kTextNames{
    u"TEXT", u"VARCHAR",  u"CHAR",     u"NVARCHAR", u"NCHAR", u"CHARACTER", u"ALPHANUMERIC", u"STRING",
    u"MEMO", u"LONGTEXT", u"LONGCHAR", u"NOTE",     u"NTEXT", u"CLOB",      u"VARYING"};

template <typename Names>
bool isOneOf(const Names& names, TextView name) {
  for (TextView candidate : names) {
    if (EqualsIgnoringCase(candidate, name)) return true;
  }
  return false;
}

bool isNamePart(char16_t unit) {
  const char16_t upper = asciiUpper(unit);
  return (upper >= u'A' && upper <= u'Z') || (unit >= u'0' && unit <= u'9') || unit == u'_';
}

}  // namespace

// Read in place and compared without regard to case, with no upper-case
// copy: every query's columns come through here.
ColumnType ColumnTypeFromDeclaration(TextView declared) {
  std::size_t at = 0;
  while (at < declared.size() && declared[at] == u' ') ++at;
  const std::size_t nameStart = at;
  while (at < declared.size() && isNamePart(declared[at])) ++at;
  const TextView name = declared.substr(nameStart, at - nameStart);

  // The size in "TEXT(50)" or "VARCHAR (255)".
  std::optional<std::size_t> size;
  while (at < declared.size() && declared[at] == u' ') ++at;
  if (at < declared.size() && declared[at] == u'(') {
    std::size_t value = 0;
    std::size_t digits = 0;
    for (++at; at < declared.size() && declared[at] >= u'0' && declared[at] <= u'9' && digits < 9; ++at, ++digits) {
      value = value * 10 + (declared[at] - u'0');
    }
    if (digits > 0) size = value;
  }

  ColumnType type;
  for (const IntegerName& integer : kIntegerNames) {
    if (EqualsIgnoringCase(integer.name, name)) {
      type.kind = ColumnKind::Integer;
      type.minimum = integer.minimum;
      type.maximum = integer.maximum;
      return type;
    }
  }
  if (isOneOf(kDateTimeNames, name)) {
    type.kind = ColumnKind::DateTime;
  } else if (isOneOf(kYesNoNames, name)) {
    type.kind = ColumnKind::YesNo;
  } else if (isOneOf(kTextNames, name)) {
    type.kind = ColumnKind::Text;
    type.maxLength = size;
  }
  return type;
}

}  // namespace dadarivo::db
