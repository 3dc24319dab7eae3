#include <gtest/gtest.h>

#include "support/connection_fixture.h"
#include "data_access/recordset.h"

namespace dadarivo::testing {
namespace {

namespace number = errors::number;
using db::Value;

class RecordsetTest : public ConnectionTest {
 protected:
  void SetUp() override {
    ConnectionTest::SetUp();
    raw().execute(
        "INSERT INTO Events (EventID, EventName, AllDayEvent, StartTime, EndTime, Recurring) VALUES "
        "(1, 'Easter', -1, '00:00:00', '23:59:00', 0), (2, 'Pentecost', 0, NULL, '2011-06-12 10:00:00', 1)");
  }

  void openEvents() { events.Open(u"SELECT * FROM Events ORDER BY EventID", connection); }

  db::Recordset events;
};

TEST_F(RecordsetTest, WalksTheRowsToTheEnd) {
  openEvents();
  ASSERT_FALSE(events.IsEOF());
  EXPECT_EQ(events.Fields(u"EventName").value(), Value::text(u"Easter"));
  events.MoveNext();
  ASSERT_FALSE(events.IsEOF());
  EXPECT_EQ(events.Fields(u"EventName").value(), Value::text(u"Pentecost"));
  events.MoveNext();
  EXPECT_TRUE(events.IsEOF());
}

TEST_F(RecordsetTest, ValuesAreTypedByTheDeclaredColumnType) {
  openEvents();
  EXPECT_EQ(events.Fields(u"EventID").value(), Value::integer(1));
  EXPECT_EQ(events.Fields(u"AllDayEvent").value(), Value::yesNo(true));
  EXPECT_EQ(events.Fields(u"Recurring").value(), Value::yesNo(false));
  EXPECT_EQ(events.Fields(u"StartTime").value(), Value::dateTime(db::DateTime{0, 0, 0, 0, 0, 0, false, true}));
  EXPECT_TRUE(events.Fields(u"EventColor").value().isNull());
  events.MoveNext();
  EXPECT_TRUE(events.Fields(u"StartTime").value().isNull());
  EXPECT_EQ(events.Fields(u"EndTime").value(), Value::dateTime(db::DateTime{2011, 6, 12, 10, 0, 0, true, true}));
}

TEST_F(RecordsetTest, AStoredValueOutsideItsColumnsTypeIsReadAsText) {
  raw().execute("INSERT INTO Events (EventID, StartTime, AllDayEvent, EventName) VALUES (3, 'soon', 'often', 12)");
  events.Open(u"SELECT StartTime, AllDayEvent, EventName FROM Events WHERE EventID = 3", connection);
  EXPECT_EQ(events.Fields(0).value(), Value::text(u"soon"));
  EXPECT_EQ(events.Fields(1).value(), Value::text(u"often"));
  EXPECT_EQ(events.Fields(2).value(), Value::text(u"12"));
}

TEST_F(RecordsetTest, AnyNonZeroYesNoIsYes) {
  raw().execute("INSERT INTO Events (EventID, AllDayEvent) VALUES (3, 1), (4, 5)");
  events.Open(u"SELECT AllDayEvent FROM Events WHERE EventID > 2", connection);
  EXPECT_EQ(events.Fields(0).value().toTextStrict(), u"True");
  events.MoveNext();
  EXPECT_EQ(events.Fields(0).value().toTextStrict(), u"True");
}

TEST_F(RecordsetTest, FieldsAreFoundByNameOfAnyCaseAndByPosition) {
  openEvents();
  EXPECT_EQ(events.FieldCount(), 9u);
  EXPECT_EQ(events.Fields(u"eventname").name(), u"EventName");
  EXPECT_EQ(events.Fields(std::size_t{1}).name(), u"EventName");
  EXPECT_EQ(events.Fields(u"EVENTID").value(), events.Fields(std::size_t{0}).value());
}

TEST_F(RecordsetTest, AnUnknownFieldIsNotFound) {
  openEvents();
  const auto byName = errorOf([&] { events.Fields(u"Colour"); });
  EXPECT_EQ(byName.number(), number::kItemNotFound);
  EXPECT_EQ(byName.description(),
            u"Item cannot be found in the collection corresponding to the requested name or ordinal.");
  EXPECT_EQ(errorOf([&] { events.Fields(std::size_t{9}); }).number(), number::kItemNotFound);
}

TEST_F(RecordsetTest, ReadingOrMovingAtTheEndNeedsACurrentRecord) {
  events.Open(u"SELECT * FROM Events WHERE EventID = 99", connection);
  EXPECT_TRUE(events.IsEOF());
  const Text noRecord =
      u"Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current "
      u"record.";
  const db::Field name = events.Fields(u"EventName");  // the field exists, its value does not
  const auto reading = errorOf([&] { name.value(); });
  EXPECT_EQ(reading.number(), number::kNoCurrentRecord);
  EXPECT_EQ(reading.description(), noRecord);
  EXPECT_EQ(errorOf([&] { events.MoveNext(); }).number(), number::kNoCurrentRecord);
}

TEST_F(RecordsetTest, AClosedRecordsetRefusesEverything) {
  const Text closed = u"Operation is not allowed when the object is closed.";
  for (const auto& action : std::vector<std::function<void()>>{
           [&] { events.IsEOF(); }, [&] { events.MoveNext(); }, [&] { events.Fields(u"EventID"); },
           [&] { events.Fields(std::size_t{0}); }, [&] { events.FieldCount(); }, [&] { events.Close(); }}) {
    const auto error = errorOf(action);
    EXPECT_EQ(error.number(), number::kObjectClosed);
    EXPECT_EQ(error.description(), closed);
  }
}

TEST_F(RecordsetTest, OpeningTwiceIsRefusedButReopeningAfterCloseWorks) {
  openEvents();
  EXPECT_EQ(errorOf([&] { openEvents(); }).number(), number::kObjectOpen);
  events.Close();
  events.Open(u"SELECT EventName FROM Events WHERE EventID = 2", connection);
  EXPECT_EQ(events.Fields(0).value(), Value::text(u"Pentecost"));
}

TEST_F(RecordsetTest, OpeningNeedsAnOpenConnection) {
  db::Recordset lonely;
  lonely.SetSource(u"SELECT * FROM Events");
  EXPECT_EQ(errorOf([&] { lonely.Open(); }).number(), number::kConnectionUnusable);
  db::Connection closed;
  EXPECT_EQ(errorOf([&] { lonely.Open(u"SELECT * FROM Events", closed); }).number(), number::kConnectionUnusable);
}

TEST_F(RecordsetTest, SettingsMadeBeforeOpenApplyWhenOpenLeavesThemUnspecified) {
  db::Recordset identity;
  identity.SetCursorType(db::CursorType::ForwardOnly);
  identity.SetLockType(db::LockType::ReadOnly);
  identity.SetSource(u"SELECT @@IDENTITY");
  identity.SetActiveConnection(connection);
  identity.Open(db::CommandOptions::Text);
  EXPECT_EQ(identity.Fields(0).value(), Value::integer(0));
}

TEST_F(RecordsetTest, AFailedQueryIsAddedToTheConnectionsErrors) {
  connection.Errors().Clear();
  const auto error = errorOf([&] { events.Open(u"SELECT * FROM Nowhere", connection); });
  EXPECT_EQ(error.number(), number::kSyntaxError);
  ASSERT_EQ(connection.Errors().Count(), 1u);
  EXPECT_EQ(connection.Errors().Item(0).description(), error.description());
  EXPECT_FALSE(events.IsOpen());
}

}  // namespace
}  // namespace dadarivo::testing
