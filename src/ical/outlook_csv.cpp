#include "ical/outlook_csv.h"

#include <array>
#include <chrono>
#include <string_view>

namespace dadarivo::ical {
namespace {

constexpr std::array<std::string_view, 22> kColumns = {"Subject",
                                                       "Start Date",
                                                       "Start Time",
                                                       "End Date",
                                                       "End Time",
                                                       "All day event",
                                                       "Reminder on/off",
                                                       "Reminder Date",
                                                       "Reminder Time",
                                                       "Meeting Organizer",
                                                       "Required Attendees",
                                                       "Optional Attendees",
                                                       "Meeting Resources",
                                                       "Billing Information",
                                                       "Categories",
                                                       "Description",
                                                       "Location",
                                                       "Mileage",
                                                       "Priority",
                                                       "Private",
                                                       "Sensitivity",
                                                       "Show time as"};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kMidnight = "12:00:00 AM";
// Outlook's busy status: 0 free, 1 tentative, 2 busy, 3 out of office.
constexpr std::string_view kShowAsFree = "0";

std::string Field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// Line breaks inside a field as Windows writes them.
std::string WindowsLines(std::string_view text) {
  std::string lines;
  for (const char c : text) {
    if (c == '\n') lines += '\r';
    lines += c;
  }
  return lines;
}

std::string MonthDayYear(std::chrono::year_month_day date) {
  return std::to_string(static_cast<unsigned>(date.month())) + "/" + std::to_string(static_cast<unsigned>(date.day())) +
         "/" + std::to_string(static_cast<int>(date.year()));
}

void AddRow(std::string& csv, const std::array<std::string, kColumns.size()>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) csv += ',';
    csv += Field(fields[i]);
  }
  csv += "\r\n";
}

}  // namespace

std::string EventsAsOutlookCsv(const std::vector<CalendarEvent>& events) {
  std::string csv(kByteOrderMark);
  std::array<std::string, kColumns.size()> header;
  for (std::size_t i = 0; i < kColumns.size(); ++i) header[i] = kColumns[i];
  AddRow(csv, header);
  for (const CalendarEvent& event : events) {
    const std::chrono::year_month_day nextDay{std::chrono::sys_days{event.date} + std::chrono::days{1}};
    AddRow(csv, {event.title,
                 MonthDayYear(event.date),
                 std::string(kMidnight),
                 MonthDayYear(nextDay),
                 std::string(kMidnight),
                 "True",
                 "False",
                 "",
                 "",
                 "",
                 "",
                 "",
                 "",
                 "",
                 ToUtf8(yeardata::ColourWord(event.colour)),
                 WindowsLines(event.description),
                 "",
                 "",
                 "Normal",
                 "False",
                 "Normal",
                 std::string(kShowAsFree)});
  }
  return csv;
}

}  // namespace dadarivo::ical
