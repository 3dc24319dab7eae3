#include "odbc_engine/odbc_column_value.h"

#include <gtest/gtest.h>

namespace dadarivo::db::odbc {
namespace {

TEST(OdbcColumnValue, KindComesFromTheSqlTypeThenTheDeclaredType) {
  struct Case {
    SQLSMALLINT sqlType;
    TextView declared;
    ColumnKind expected;
  };
  const Case cases[] = {
      {SQL_BIT, u"BIT", ColumnKind::YesNo},
      {SQL_INTEGER, u"COUNTER", ColumnKind::Integer},
      {SQL_SMALLINT, u"", ColumnKind::Integer},
      {SQL_TYPE_TIMESTAMP, u"DATETIME", ColumnKind::DateTime},
      {SQL_VARCHAR, u"YESNO", ColumnKind::YesNo},
      {SQL_VARCHAR, u"TEXT(50)", ColumnKind::Text},
      {SQL_WLONGVARCHAR, u"LONGCHAR", ColumnKind::Text},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColumnKindOf(c.sqlType, c.declared), c.expected) << ToUtf8(c.declared);
  }
}

TEST(OdbcColumnValue, DriverTextBecomesTheColumnsValue) {
  struct Case {
    std::optional<Text> text;
    ColumnKind kind;
    TextView expected;  // appended to the empty text
  };
  const Case cases[] = {
      {std::nullopt, ColumnKind::Integer, u""},
      {u"-1", ColumnKind::YesNo, u"True"},
      {u"0", ColumnKind::YesNo, u"False"},
      {u"True", ColumnKind::YesNo, u"True"},
      {u"42", ColumnKind::Integer, u"42"},
      {u"2011-03-13 00:00:00", ColumnKind::DateTime, u"3/13/2011"},
      {u"2011-03-13", ColumnKind::DateTime, u"3/13/2011"},
      {u"1899-12-30 23:59:00", ColumnKind::DateTime, u"11:59:00 PM"},
      {u"2011-03-13 08:30:00.000", ColumnKind::DateTime, u"3/13/2011 8:30:00 AM"},
      {u"not a date", ColumnKind::DateTime, u"not a date"},
      {u"007", ColumnKind::Text, u"007"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ValueFromDriverText(c.text, c.kind).appendedToEmptyText(), c.expected)
        << ToUtf8(c.text.value_or(u"<null>"));
  }
  EXPECT_TRUE(ValueFromDriverText(std::nullopt, ColumnKind::Text).isNull());
}

}  // namespace
}  // namespace dadarivo::db::odbc
