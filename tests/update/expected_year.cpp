#include "expected_year.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "yeardata/built_in_year.h"

namespace dadarivo::testing {
namespace {

std::vector<ExpectedDay> BuildExpectedYear() {
  std::vector<ExpectedDay> year;
  for (const yeardata::ChurchDay& churchDay : yeardata::LoadBuiltInYear()) {
    const std::chrono::year_month_day date = churchDay.date;
    ExpectedDay day;
    day.dayKey = FromUtf8(std::to_string(static_cast<unsigned>(date.month())) + "/" +
                          std::to_string(static_cast<unsigned>(date.day())) + "/" +
                          std::to_string(static_cast<int>(date.year())));
    day.storedDate = StoredDate(day.dayKey);
    day.colour = ToUtf8(yeardata::ColourWord(churchDay.colour));
    day.text = ToUtf8(yeardata::DayNote(churchDay));
    for (const yeardata::DayObservance& observance : churchDay.observances) {
      day.titles.push_back(ToUtf8(observance.name));
    }
    year.push_back(std::move(day));
  }
  return year;
}

}  // namespace

const std::vector<ExpectedDay>& ExpectedYear() {
  static const std::vector<ExpectedDay> year = BuildExpectedYear();
  return year;
}

void ExpectDayRows(SqliteFile& file) {
  EXPECT_EQ(file.number("SELECT COUNT(*) FROM Dates"), 365);
  for (const ExpectedDay& day : ExpectedYear()) {
    const auto rows =
        file.rows("SELECT DateColor, DateText FROM Dates WHERE DateKey = " + Quoted(day.storedDate));
    ASSERT_EQ(rows.size(), 1u) << day.storedDate;
    EXPECT_EQ(rows[0][0].value_or("<null>"), day.colour) << day.storedDate;
    EXPECT_EQ(rows[0][1].value_or("<null>"), day.text) << day.storedDate;
  }
}

void ExpectAllDayEvents(SqliteFile& file) {
  std::size_t titleCount = 0;
  for (const ExpectedDay& day : ExpectedYear()) {
    for (const std::string& title : day.titles) {
      ++titleCount;
      const auto rows = file.rows(
          "SELECT e.AllDayEvent, e.StartTime, e.EndTime, e.EventColor, e.EventIcon, e.Notes, e.Recurring "
          "FROM Events e JOIN EventDates d ON d.EventId = e.EventID "
          "WHERE d.EventDate = " + Quoted(day.storedDate) + " AND e.EventName = " + Quoted(title));
      ASSERT_EQ(rows.size(), 1u) << day.storedDate << " " << title;
      // Yes/no columns store yes as -1.
      const SqliteFile::Row expected{"-1", "00:00:00", "23:59:00", "", "", "", "0"};
      EXPECT_EQ(rows[0], expected) << day.storedDate << " " << title;
    }
  }
  EXPECT_EQ(titleCount, 72u);
  EXPECT_EQ(file.number("SELECT COUNT(*) FROM Events"), 72);
  EXPECT_EQ(file.number("SELECT COUNT(*) FROM EventDates"), 72);
}

void ExpectConsistentCounts(SqliteFile& file) {
  EXPECT_EQ(file.number("SELECT COUNT(*) FROM Dates WHERE EventCount IS NULL OR EventCount <> "
                        "(SELECT COUNT(*) FROM EventDates d WHERE d.EventDate = Dates.DateKey)"),
            0);
  EXPECT_EQ(file.number("SELECT COUNT(*) FROM (SELECT DateKey FROM Dates GROUP BY DateKey HAVING COUNT(*) > 1)"), 0);
  EXPECT_EQ(file.number("SELECT COUNT(*) FROM (SELECT EventId, EventDate FROM EventDates "
                        "GROUP BY EventId, EventDate HAVING COUNT(*) > 1)"),
            0);
  EXPECT_EQ(file.number("SELECT COUNT(*) FROM (SELECT d.EventDate, e.EventName FROM Events e "
                        "JOIN EventDates d ON d.EventId = e.EventID WHERE e.AllDayEvent <> 0 "
                        "GROUP BY d.EventDate, e.EventName HAVING COUNT(*) > 1)"),
            0);
}

void ExpectCompleteYear(SqliteFile& file) {
  ExpectDayRows(file);
  ExpectAllDayEvents(file);
  ExpectConsistentCounts(file);
}

}  // namespace dadarivo::testing
