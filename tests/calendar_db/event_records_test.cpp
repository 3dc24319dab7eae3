#include <gtest/gtest.h>

#include "calendar_fixture.h"

namespace dadarivo::testing {
namespace {

using EventRecordsTest = OpenCalendarTest;

TEST_F(EventRecordsTest, AddEventRunsTheDescribedStatements) {
  const std::vector<Text> dates{u"4/24/2011"};
  Text newId;
  ASSERT_TRUE(database.AddEventToDatabase(allDayEvent(u"Easter"), dates, newId)) << harness.logText();
  EXPECT_EQ(newId, u"1");
  EXPECT_EQ(statements,
            (std::vector<std::string>{
                "INSERT INTO Events (EventName, AllDayEvent, StartTime, EndTime, EventColor, EventIcon, Notes, "
                "Recurring) VALUES ('Easter','1','0:00 AM','11:59 PM','','','','0');",
                "SELECT @@IDENTITY",
                "INSERT INTO EventDates (EventId, EventDate) VALUES ('1','4/24/2011');",
                "SELECT * FROM Dates WHERE (((Dates.DateKey)=#4/24/2011#));",
                "INSERT INTO Dates (DateKey, DateColor, EventCount, DateNotes, DateText) VALUES "
                "('4/24/2011','','1','','');",
            }));
}

TEST_F(EventRecordsTest, AnEventIsStoredInItsColumnsTypes) {
  Text newId;
  ASSERT_TRUE(database.AddEventToDatabase(allDayEvent(u"Easter"), {u"4/24/2011"}, newId));
  const auto rows = raw().rows(
      "SELECT EventID, EventName, AllDayEvent, StartTime, EndTime, EventColor, EventIcon, Notes, Recurring, "
      "typeof(AllDayEvent), typeof(EventID) FROM Events");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0],
            (SqliteFile::Row{"1", "Easter", "-1", "00:00:00", "23:59:00", "", "", "", "0", "integer", "integer"}));
  EXPECT_EQ(raw().rows("SELECT EventId, typeof(EventId), EventDate FROM EventDates"),
            (std::vector<SqliteFile::Row>{{"1", "integer", "2011-04-24"}}));
}

TEST_F(EventRecordsTest, NewIdentifiersFollowEachOther) {
  Text first;
  Text second;
  ASSERT_TRUE(database.AddEventToDatabase(allDayEvent(u"A"), {u"1/1/2011"}, first));
  ASSERT_TRUE(database.AddEventToDatabase(allDayEvent(u"B"), {u"1/1/2011"}, second));
  EXPECT_EQ(first, u"1");
  EXPECT_EQ(second, u"2");
  EXPECT_EQ(raw().value("SELECT EventCount FROM Dates WHERE DateKey = '2011-01-01'"), "2");
}

TEST_F(EventRecordsTest, EmptyDateEntriesAreSkipped) {
  Text newId;
  ASSERT_TRUE(database.AddEventToDatabase(allDayEvent(u"Alone"), {u""}, newId));
  EXPECT_EQ(raw().value("SELECT count(*) FROM Events"), "1");
  EXPECT_EQ(raw().value("SELECT count(*) FROM EventDates"), "0");
  EXPECT_EQ(raw().value("SELECT count(*) FROM Dates"), "0");

  ASSERT_TRUE(database.AddEventToDatabase(allDayEvent(u"Two days"), {u"", u"1/2/2011", u"", u"1/3/2011"}, newId));
  EXPECT_EQ(raw().value("SELECT group_concat(EventDate) FROM EventDates WHERE EventId = 2"), "2011-01-02,2011-01-03");
}

TEST_F(EventRecordsTest, AnApostropheArrivesDoubledAndIsStoredOnce) {
  Text newId;
  ASSERT_TRUE(database.AddEventToDatabase(allDayEvent(u"St. Patrick''s Day"), {u"3/17/2011"}, newId));
  EXPECT_EQ(raw().value("SELECT EventName FROM Events"), "St. Patrick's Day");
  db::StoredEvent record;
  ASSERT_TRUE(database.GetEventData(newId, record));
  EXPECT_EQ(record.fields.eventName, u"St. Patrick's Day");
}

TEST_F(EventRecordsTest, ALinkFailureLeavesNothingOfTheEventBehind) {
  Text earlierId;
  ASSERT_TRUE(database.AddEventToDatabase(allDayEvent(u"Palm Sunday"), {u"4/17/2011"}, earlierId));
  raw().execute(
      "CREATE TRIGGER fail BEFORE INSERT ON EventDates WHEN NEW.EventDate = '2011-04-24' "
      "BEGIN SELECT RAISE(ABORT, 'injected failure'); END;");

  Text newId;
  // The first link is written, the second fails: none of the event stays.
  EXPECT_FALSE(database.AddEventToDatabase(allDayEvent(u"Easter"), {u"4/23/2011", u"4/24/2011"}, newId));
  EXPECT_EQ(harness.loggedProcedures(), std::vector<std::string>{"basDatabase.AddEventDate"});
  EXPECT_EQ(harness.loggedLines(), std::vector<std::string>{"30"});
  EXPECT_NE(harness.logText().find("Error Description: injected failure"), std::string::npos);
  EXPECT_EQ(harness.presenter.messages.size(), 1u);

  EXPECT_EQ(raw().value("SELECT group_concat(EventName) FROM Events"), "Palm Sunday");
  EXPECT_EQ(raw().value("SELECT group_concat(EventDate) FROM EventDates"), "2011-04-17");
  EXPECT_EQ(raw().value("SELECT group_concat(DateKey || ':' || EventCount) FROM Dates"), "2011-04-17:1");
  EXPECT_EQ(database.connection().TransactionLevel(), 0);

  // The connection goes on working after the undo.
  ASSERT_TRUE(database.AddEventToDatabase(allDayEvent(u"Easter Monday"), {u"4/25/2011"}, newId));
  EXPECT_EQ(raw().value("SELECT count(*) FROM Events"), "2");
}

TEST_F(EventRecordsTest, ACountFailureLeavesNeitherEventNorLink) {
  raw().execute("INSERT INTO Dates (DateKey, EventCount) VALUES ('2011-01-06', NULL)");
  Text newId;
  EXPECT_FALSE(database.AddEventToDatabase(allDayEvent(u"Epiphany"), {u"1/6/2011"}, newId));
  EXPECT_EQ(harness.loggedProcedures(), std::vector<std::string>{"basDatabase.IncrementEventCount"});
  EXPECT_EQ(harness.loggedLines(), std::vector<std::string>{"120"});
  EXPECT_EQ(raw().value("SELECT count(*) FROM Events"), "0");
  EXPECT_EQ(raw().value("SELECT count(*) FROM EventDates"), "0");
}

TEST_F(EventRecordsTest, AFailingEventInsertIsReportedAtStatement100) {
  db::EventFields record = allDayEvent(u"Bad");
  record.allDayEvent = u"maybe";  // a yes/no column
  Text newId;
  EXPECT_FALSE(database.AddEventToDatabase(record, {u"1/1/2011"}, newId));
  EXPECT_EQ(harness.loggedLines(), std::vector<std::string>{"100"});
  EXPECT_NE(harness.logText().find("Error Description: Data type mismatch in criteria expression."), std::string::npos);
  EXPECT_EQ(database.connection().Errors().Count(), 1u);
  EXPECT_EQ(raw().value("SELECT count(*) FROM Events"), "0");
}

TEST_F(EventRecordsTest, InsideAnOuterTransactionOnlyTheFailedEventIsUndone) {
  database.connection().BeginTrans();
  Text newId;
  ASSERT_TRUE(database.AddEventToDatabase(allDayEvent(u"Kept"), {u"1/1/2011"}, newId));
  ASSERT_TRUE(database.IncrementEventCount(u"1/2/2011"));
  database.connection().Execute(u"UPDATE Dates SET EventCount = NULL WHERE (((Dates.DateKey)=#1/2/2011#));");
  EXPECT_FALSE(database.AddEventToDatabase(allDayEvent(u"Undone"), {u"1/2/2011"}, newId));
  EXPECT_EQ(database.connection().TransactionLevel(), 1);
  database.connection().CommitTrans();
  EXPECT_EQ(raw().value("SELECT group_concat(EventName) FROM Events"), "Kept");
  EXPECT_EQ(raw().value("SELECT count(*) FROM EventDates"), "1");
}

TEST_F(EventRecordsTest, GetEventsByDateListsTheLinkedEvents) {
  Text newId;
  ASSERT_TRUE(database.AddEventToDatabase(allDayEvent(u"A"), {u"5/1/2011"}, newId));
  ASSERT_TRUE(database.AddEventToDatabase(allDayEvent(u"B"), {u"5/2/2011"}, newId));
  ASSERT_TRUE(database.AddEventToDatabase(allDayEvent(u"C"), {u"5/1/2011"}, newId));
  statements.clear();

  std::vector<Text> ids{u"stale", u"entries"};
  ASSERT_TRUE(database.GetEventsByDate(u"5/1/2011", ids));
  EXPECT_EQ(ids, (std::vector<Text>{u"1", u"3"}));
  EXPECT_EQ(statements,
            std::vector<std::string>{"SELECT * FROM EventDates WHERE (((EventDates.EventDate)=#5/1/2011#));"});
}

TEST_F(EventRecordsTest, ADayWithoutEventsGivesOneEmptyEntry) {
  std::vector<Text> ids{u"stale"};
  ASSERT_TRUE(database.GetEventsByDate(u"5/1/2011", ids));
  EXPECT_EQ(ids, std::vector<Text>{u""});
}

TEST_F(EventRecordsTest, ANullLinkIdentifierReadsAsEmptyText) {
  raw().execute("INSERT INTO EventDates VALUES (NULL, '2011-05-01'), (7, '2011-05-01')");
  std::vector<Text> ids;
  ASSERT_TRUE(database.GetEventsByDate(u"5/1/2011", ids));
  EXPECT_EQ(ids, (std::vector<Text>{u"", u"7"}));
}

TEST_F(EventRecordsTest, AnInvalidDayKeyIsReportedAtStatement70) {
  std::vector<Text> ids;
  EXPECT_FALSE(database.GetEventsByDate(u"2/30/2011", ids));
  EXPECT_EQ(harness.loggedProcedures(), std::vector<std::string>{"basDatabase.GetEventsByDate"});
  EXPECT_EQ(harness.loggedLines(), std::vector<std::string>{"70"});
}

TEST_F(EventRecordsTest, GetEventDataReadsTheNineValues) {
  Text newId;
  ASSERT_TRUE(database.AddEventToDatabase(
      {u"Feast", u"1", u"0:00 AM", u"11:59 PM", u"White", u"icon.ico", u"A note", u"0"}, {u"6/1/2011"}, newId));
  statements.clear();
  db::StoredEvent record{u"stale", allDayEvent(u"stale")};
  ASSERT_TRUE(database.GetEventData(newId, record));
  EXPECT_EQ(
      record,
      (db::StoredEvent{
          u"1", {u"Feast", u"True", u"12:00:00 AM", u"11:59:00 PM", u"White", u"icon.ico", u"A note", u"False"}}));
  EXPECT_EQ(statements, std::vector<std::string>{"SELECT * FROM Events WHERE (((Events.EventID)=1));"});
}

TEST_F(EventRecordsTest, NullTextsReadAsEmptyButANullYesNoFails) {
  raw().execute("INSERT INTO Events (EventID, EventName, AllDayEvent, Recurring) VALUES (5, NULL, 0, 0)");
  db::StoredEvent record;
  ASSERT_TRUE(database.GetEventData(u"5", record));
  EXPECT_EQ(record, (db::StoredEvent{u"5", {u"", u"False", u"", u"", u"", u"", u"", u"False"}}));

  raw().execute("INSERT INTO Events (EventID, EventName, AllDayEvent, Recurring) VALUES (6, 'x', -1, NULL)");
  EXPECT_FALSE(database.GetEventData(u"6", record));
  EXPECT_EQ(harness.loggedLines(), std::vector<std::string>{"160"});
  EXPECT_NE(harness.logText().find("Error Description: Invalid use of Null"), std::string::npos);
}

TEST_F(EventRecordsTest, AMissingEventFailsAtStatement80WithEmptyEntries) {
  db::StoredEvent record{u"stale", allDayEvent(u"stale")};
  EXPECT_FALSE(database.GetEventData(u"42", record));
  EXPECT_EQ(record, db::StoredEvent());
  EXPECT_EQ(harness.loggedProcedures(), std::vector<std::string>{"basDatabase.GetEventData"});
  EXPECT_EQ(harness.loggedLines(), std::vector<std::string>{"80"});
  EXPECT_NE(harness.logText().find("Error Description: Either BOF or EOF is True, or the current record has been "
                                   "deleted. Requested operation requires a current record."),
            std::string::npos);
}

TEST_F(EventRecordsTest, ALinkToAMissingEventIsListedButCannotBeRead) {
  raw().execute("INSERT INTO EventDates VALUES (99, '2011-05-01')");
  std::vector<Text> ids;
  ASSERT_TRUE(database.GetEventsByDate(u"5/1/2011", ids));
  ASSERT_EQ(ids, std::vector<Text>{u"99"});
  db::StoredEvent record;
  EXPECT_FALSE(database.GetEventData(ids[0], record));
  EXPECT_EQ(harness.loggedLines(), std::vector<std::string>{"80"});
}

TEST_F(EventRecordsTest, AddEventDateLinksAndCountsOnItsOwn) {
  ASSERT_TRUE(database.AddEventDate(u"12", u"7/4/2011"));
  EXPECT_EQ(statements.front(), "INSERT INTO EventDates (EventId, EventDate) VALUES ('12','7/4/2011');");
  EXPECT_EQ(raw().value("SELECT EventId || '@' || EventDate FROM EventDates"), "12@2011-07-04");
  EXPECT_EQ(raw().value("SELECT EventCount FROM Dates WHERE DateKey = '2011-07-04'"), "1");
}

TEST_F(EventRecordsTest, AddEventDatePassesACountFailureOnWithoutASecondReport) {
  raw().execute("INSERT INTO Dates (DateKey, EventCount) VALUES ('2011-07-04', NULL)");
  EXPECT_FALSE(database.AddEventDate(u"12", u"7/4/2011"));
  EXPECT_EQ(harness.loggedProcedures(), std::vector<std::string>{"basDatabase.IncrementEventCount"});
  // On its own, AddEventDate keeps the link it wrote.
  EXPECT_EQ(raw().value("SELECT count(*) FROM EventDates"), "1");
}

}  // namespace
}  // namespace dadarivo::testing
