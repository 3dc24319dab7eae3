#include <gtest/gtest.h>

#include <functional>

#include "calendar_db/calendar_database.h"
#include "data_access/connection_string.h"
#include "errors/error_numbers.h"

namespace dadarivo::testing {
namespace {

using db::ConnectionString;

TEST(ConnectionStringTest, SplitsPairsWithKeysOfAnyCase) {
  const auto settings = ConnectionString::parse(
      u"Driver={Microsoft Access Driver (*.mdb)};DBQ=C:\\a b\\c.mdb;"
      u" Uid =admin;Pwd=");
  EXPECT_EQ(settings.value(u"driver"), u"Microsoft Access Driver (*.mdb)");
  EXPECT_EQ(settings.value(u"Dbq"), u"C:\\a b\\c.mdb");
  EXPECT_EQ(settings.value(u"UID"), u"admin");
  EXPECT_EQ(settings.value(u"Pwd"), u"");
  EXPECT_EQ(settings.value(u"Dsn"), std::nullopt);
}

TEST(ConnectionStringTest, BracesHoldSemicolonsAndDoubledClosingBraces) {
  const auto settings = ConnectionString::parse(u"Dbq={/x;y/{z}}w.db};Uid=admin");
  EXPECT_EQ(settings.value(u"Dbq"), u"/x;y/{z}w.db");
  EXPECT_EQ(settings.value(u"Uid"), u"admin");
}

TEST(ConnectionStringTest, TheFirstPairOfAKeyCountsAndEmptyPairsAreSkipped) {
  const auto settings = ConnectionString::parse(u";;Dbq=first;;dbq=second;");
  EXPECT_EQ(settings.value(u"Dbq"), u"first");
}

TEST(ConnectionStringTest, AValueWithoutBracesIsTakenAsItIs) {
  EXPECT_EQ(ConnectionString::parse(u"Dbq= /lead and trail ").value(u"Dbq"), u" /lead and trail ");
  EXPECT_EQ(ConnectionString::parse(u"Dbq=a=b").value(u"Dbq"), u"a=b");
}

TEST(ConnectionStringTest, MalformedStringsAreDriverErrors) {
  for (const char16_t* text : {u"Dbq", u"Driver=x;junk;Dbq=y", u"Dbq={open", u"Dbq={a}b;Uid=x"}) {
    try {
      ConnectionString::parse(text);
      ADD_FAILURE() << ToUtf8(text);
    } catch (const errors::ProgramError& error) {
      EXPECT_EQ(error.number(), errors::number::kDriverError) << ToUtf8(text);
      EXPECT_EQ(error.description().rfind(u"The connection string is not valid: ", 0), 0u);
    }
  }
}

struct BuildCase {
  const char16_t* path;
  const char16_t* connectionString;
};

class BuildConnectionStringTest : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BuildConnectionStringTest, BuildsTheStringAndTheWholePathArrives) {
  const Text built = db::CalendarDatabase::BuildConnectionString(GetParam().path);
  EXPECT_EQ(built, GetParam().connectionString);
  EXPECT_EQ(ConnectionString::parse(built).value(u"Dbq"), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, BuildConnectionStringTest,
    ::testing::Values(
        BuildCase{u"/data/calendar.mdb",
                  u"Driver={Microsoft Access Driver (*.mdb)};Dbq=/data/calendar.mdb;Uid=admin;Pwd="},
        BuildCase{u"C:\\Program Files\\Parish Calendar\\calendar.mdb",
                  u"Driver={Microsoft Access Driver (*.mdb)};Dbq=C:\\Program Files\\Parish "
                  u"Calendar\\calendar.mdb;Uid=admin;Pwd="},
        BuildCase{u"/data/a;b.mdb", u"Driver={Microsoft Access Driver (*.mdb)};Dbq={/data/a;b.mdb};Uid=admin;Pwd="},
        BuildCase{u"/data/{x.mdb", u"Driver={Microsoft Access Driver (*.mdb)};Dbq={/data/{x.mdb};Uid=admin;Pwd="},
        BuildCase{u"/data/x}.mdb", u"Driver={Microsoft Access Driver (*.mdb)};Dbq={/data/x}}.mdb};Uid=admin;Pwd="},
        BuildCase{u"/d/{a;b}}c", u"Driver={Microsoft Access Driver (*.mdb)};Dbq={/d/{a;b}}}}c};Uid=admin;Pwd="},
        BuildCase{u"", u"Driver={Microsoft Access Driver (*.mdb)};Dbq=;Uid=admin;Pwd="}));

}  // namespace
}  // namespace dadarivo::testing
