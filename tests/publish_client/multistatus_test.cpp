#include "publish/multistatus.h"

#include <gtest/gtest.h>

namespace dadarivo::publish {
namespace {

// The calendar-query answer of RFC 4791, section 7.8.1, shortened to two
// events; the calendar data as CDATA in one, escaped text in the other.
constexpr char kQueryAnswer[] = R"(<?xml version="1.0" encoding="utf-8" ?>
<D:multistatus xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav">
  <D:response>
    <D:href>http://cal.example.com/bernard/work/abcd2.ics</D:href>
    <D:propstat>
      <D:prop>
        <D:getetag>"fffff-abcd2"</D:getetag>
        <C:calendar-data><![CDATA[BEGIN:VCALENDAR
VERSION:2.0
BEGIN:VEVENT
UID:abcd2
END:VEVENT
END:VCALENDAR
]]></C:calendar-data>
      </D:prop>
      <D:status>HTTP/1.1 200 OK</D:status>
    </D:propstat>
  </D:response>
  <D:response>
    <D:href>/bernard/work/abcd3.ics</D:href>
    <D:propstat>
      <D:prop>
        <D:getetag>"fffff-abcd3"</D:getetag>
        <C:calendar-data>BEGIN:VCALENDAR&#13;
SUMMARY:Fish &amp; chips&#13;
END:VCALENDAR&#13;
</C:calendar-data>
      </D:prop>
      <D:status>HTTP/1.1 200 OK</D:status>
    </D:propstat>
  </D:response>
</D:multistatus>
)";

TEST(MultistatusTest, ReadsEachResponsesEtagAndCalendarData) {
  const auto resources = ParseMultistatus(kQueryAnswer);
  ASSERT_EQ(resources.size(), 2u);
  EXPECT_EQ(resources[0].href, "http://cal.example.com/bernard/work/abcd2.ics");
  EXPECT_EQ(resources[0].etag, "\"fffff-abcd2\"");
  EXPECT_EQ(resources[0].calendarData,
            "BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:abcd2\nEND:VEVENT\nEND:VCALENDAR\n");
  EXPECT_EQ(resources[1].href, "/bernard/work/abcd3.ics");
  EXPECT_EQ(resources[1].calendarData, "BEGIN:VCALENDAR\r\nSUMMARY:Fish & chips\r\nEND:VCALENDAR\r\n");
  EXPECT_FALSE(resources[1].isCalendar);
}

// The resource type of RFC 4791, section 4.2 (other prefixes, the default
// namespace), and a property the server did not find (404 propstat),
// whose value is not taken.
TEST(MultistatusTest, TellsACalendarByItsResourceTypeInAnyPrefix) {
  const auto resources = ParseMultistatus(R"(<multistatus xmlns="DAV:" xmlns:cal="urn:ietf:params:xml:ns:caldav">
  <response>
    <href>/home/lisa/calendars/events/</href>
    <propstat><prop><resourcetype><collection/><cal:calendar/></resourcetype></prop>
      <status>HTTP/1.1 200 OK</status></propstat>
    <propstat><prop><getetag>"not-this"</getetag></prop><status>HTTP/1.1 404 Not Found</status></propstat>
  </response>
  <response>
    <href>/home/lisa/</href>
    <propstat><prop><resourcetype><collection/></resourcetype></prop><status>HTTP/1.1 200 OK</status></propstat>
  </response>
  <response><href>/home/lisa/gone/</href><status>HTTP/1.1 404 Not Found</status></response>
</multistatus>)");
  ASSERT_EQ(resources.size(), 3u);
  EXPECT_TRUE(resources[0].isCalendar);
  EXPECT_FALSE(resources[0].etag.has_value());
  EXPECT_FALSE(resources[1].isCalendar);
  EXPECT_EQ(resources[2].status, 404);
  // A calendar element in another namespace is not CalDAV's.
  EXPECT_FALSE(ParseMultistatus(R"(<D:multistatus xmlns:D="DAV:" xmlns:X="urn:example"><D:response>
    <D:href>/x/</D:href><D:propstat><D:prop><D:resourcetype><X:calendar/></D:resourcetype></D:prop>
    <D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response></D:multistatus>)")
                   .front()
                   .isCalendar);
  EXPECT_TRUE(ParseMultistatus(R"(<D:multistatus xmlns:D="DAV:"/>)").empty());
}

TEST(MultistatusTest, RefusesWhatIsNoMultistatusSayingWhy) {
  const struct {
    const char* answer;
    const char* why;
  } cases[] = {
      {"", "not well-formed XML"},
      {"<html><body>It works!</body></html>", "no DAV:multistatus"},
      {R"(<multistatus><response/></multistatus>)", "no DAV:multistatus"},  // no namespace
      {R"(<D:multistatus xmlns:D="DAV:"><D:response>)", "not well-formed XML"},
      {R"(<D:multistatus xmlns:D="DAV:"><D:response><D:status>HTTP/1.1 200 OK</D:status></D:response>
          </D:multistatus>)",
       "no DAV:href"},
      {R"(<D:multistatus xmlns:D="DAV:"><D:response><D:href>/a</D:href><D:propstat><D:prop/></D:propstat>
          </D:response></D:multistatus>)",
       "lacks its DAV:status"},
      // An entity that would read a file is not expanded.
      {R"(<!DOCTYPE m [<!ENTITY x SYSTEM "file:///etc/passwd">]><D:multistatus xmlns:D="DAV:"><D:response>
          <D:href>&x;</D:href></D:response></D:multistatus>)",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    if (*c.why == '\0') {
      // Either refused or read without the file's text.
      try {
        const auto resources = ParseMultistatus(c.answer);
        for (const auto& resource : resources) EXPECT_EQ(resource.href.find("root:"), std::string::npos);
      } catch (const MalformedAnswer&) {
      }
      continue;
    }
    try {
      ParseMultistatus(c.answer);
      ADD_FAILURE() << "taken";
    } catch (const MalformedAnswer& error) {
      EXPECT_NE(std::string(error.what()).find(c.why), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace dadarivo::publish
