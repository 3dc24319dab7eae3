// Outlook's CSV, written on both platforms. Python's csv module reads whole
// years of it in calendar_clients_test.cpp; these cases pin the form.
#include "ical/outlook_csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ical/calendar_events.h"

namespace dadarivo::testing {
namespace {

using yeardata::Colour;

yeardata::ChurchDay DayWith(std::chrono::year_month_day date, Colour colour, const char* title, const char* key,
                            const char16_t* note) {
  yeardata::ChurchDay day;
  day.date = date;
  day.colour = colour;
  day.observances.push_back({FromUtf8(title), key, note});
  return day;
}

constexpr char kHeader[] =
    "\xEF\xBB\xBFSubject,Start Date,Start Time,End Date,End Time,All day event,Reminder on/off,Reminder Date,"
    "Reminder Time,Meeting Organizer,Required Attendees,Optional Attendees,Meeting Resources,Billing Information,"
    "Categories,Description,Location,Mileage,Priority,Private,Sensitivity,Show time as\r\n";

TEST(OutlookCsv, OneQuotedWhereNeededAllDayFreeRowPerEvent) {
  using std::chrono::year;
  const yeardata::ChurchYear days{
      DayWith(year{2028} / 2 / 29, Colour::Green, "Leap, \"the\" day", "leap", u"Said \"twice\";\nthen once."),
      DayWith(year{2027} / 12 / 31, Colour::White, "New Year\u2019s Eve", "new-years-eve", u""),
  };
  const std::string csv = ical::EventsAsOutlookCsv(ical::CalendarEventsOf(days));
  EXPECT_EQ(csv, std::string(kHeader) +
                     "\"Leap, \"\"the\"\" day\",2/29/2028,12:00:00 AM,3/1/2028,12:00:00 AM,True,False,,,,,,,,Green,"
                     "\"Said \"\"twice\"\";\r\nthen once.\r\n\r\nLiturgical colour: Green\",,,Normal,False,Normal,0\r\n"
                     "New Year\u2019s Eve,12/31/2027,12:00:00 AM,1/1/2028,12:00:00 AM,True,False,,,,,,,,White,"
                     "Liturgical colour: White,,,Normal,False,Normal,0\r\n");
}

TEST(OutlookCsv, NoEventsIsTheHeaderAlone) { EXPECT_EQ(ical::EventsAsOutlookCsv({}), kHeader); }

}  // namespace
}  // namespace dadarivo::testing
