#include "publish/event_content.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "ical/calendar_events.h"
#include "publish/own_event.h"
#include "support/temp_dir.h"

namespace dadarivo::publish {
namespace {

// `body` as another program writes it again (reserialize.py).
std::string Reserialized(const std::string& mode, const std::string& body) {
  const testing::TempDir folder;
  const auto file = folder / "event.ics";
  std::ofstream(file, std::ios::binary) << body;
  const std::string command =
      std::string(PUBLISH_PYTHON) + " " + RESERIALIZE_SCRIPT + " " + mode + " '" + file.string() + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  std::string text;
  char buffer[4096];
  for (std::size_t read = 0; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, read);
  const int status = ::pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  return text;
}

// Events with the texts that take escaping and folding: long notes with
// commas and line breaks, an apostrophe in a title.
std::vector<OwnEvent> SomeEvents() {
  std::vector<OwnEvent> events;
  bool apostrophe = false;
  for (const ical::CalendarEvent& event : ical::CalendarEventsOfYears(2027, 2027)) {
    const bool hasApostrophe = event.title.find('\'') != std::string::npos;
    if ((event.description.size() > 120 && event.description.find(',') != std::string::npos && events.size() < 3) ||
        (hasApostrophe && !apostrophe)) {
      events.push_back(MakeOwnEvent(event, 2027));
      apostrophe = apostrophe || hasApostrophe;
    }
  }
  return events;
}

TEST(EventContentTest, AnotherProgramsWritingOfTheSameEventIsTheSameContent) {
  const auto events = SomeEvents();
  ASSERT_GE(events.size(), 3u);
  for (const OwnEvent& event : events) {
    for (const char* mode : {"vobject", "icalendar", "refold"}) {
      SCOPED_TRACE(event.uid + " " + mode);
      const std::string text = Reserialized(mode, event.body);
      ASSERT_NE(text, event.body);
      const auto content = ReadEventContent(text);
      ASSERT_TRUE(content.has_value()) << text;
      EXPECT_EQ(content->uid, event.uid);
      EXPECT_EQ(content->year, 2027);
      EXPECT_EQ(content->markedDigest, event.digest);
      EXPECT_EQ(content->digest, event.digest) << text;
    }
  }
}

TEST(EventContentTest, AnEditIsOtherContent) {
  const OwnEvent event = SomeEvents().front();
  for (const char* mode : {"summary", "alarm"}) {
    SCOPED_TRACE(mode);
    const auto content = ReadEventContent(Reserialized(mode, event.body));
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(content->markedDigest, event.digest);
    EXPECT_NE(content->digest, event.digest);
  }
}

TEST(EventContentTest, TheDigestIsSha256) {
  // FIPS 180-2, appendix B.1.
  EXPECT_EQ(ContentDigest("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(EventContentTest, NoEventOrNoUidIsNothing) {
  EXPECT_FALSE(ReadEventContent("").has_value());
  EXPECT_FALSE(ReadEventContent("BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nUID:a\r\nEND:VTODO\r\nEND:VCALENDAR\r\n"));
  EXPECT_FALSE(ReadEventContent("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:a\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"));
  EXPECT_FALSE(ReadEventContent("this is not iCalendar at all"));
  const auto user =
      ReadEventContent("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:x@example.org\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  ASSERT_TRUE(user.has_value());
  EXPECT_FALSE(user->year.has_value());
  EXPECT_TRUE(user->markedDigest.empty());
}

TEST(OwnEventTest, NamesItsResourceByItsUidAsOnePathSegment) {
  EXPECT_EQ(ResourceName("20270328-easter@dadarivo11.feastbook-desktop-calendar"),
            "20270328-easter@dadarivo11.feastbook-desktop-calendar.ics");
  EXPECT_EQ(ResourceName("a/b c%d"), "a%2Fb%20c%25d.ics");
  EXPECT_TRUE(IsOwnUid("20270328-easter@dadarivo11.feastbook-desktop-calendar"));
  EXPECT_FALSE(IsOwnUid("@dadarivo11.feastbook-desktop-calendar"));
  EXPECT_FALSE(IsOwnUid("20270328-easter@dadarivo11.feastbook-desktop-calendar.example.org"));
}

}  // namespace
}  // namespace dadarivo::publish
