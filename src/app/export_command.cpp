#include "app/commands.h"
#include "errors/trap.h"
#include "ical/calendar_export.h"
#include "ical/calendar_file.h"

namespace dadarivo::app {

int RunExportCommand(const std::filesystem::path& file, int first, int last, const yeardata::ParishOptions& parish,
                     ConsoleReporting& reporting, std::ostream& out) {
  std::string calendarText;
  const bool made = errors::Trap(reporting.reporter, u"main.ExportICalendar", [&] {
    calendarText = ical::ExportEventsAsICalendar(ical::CalendarEventsOfYears(first, last, parish), first, last);
  });
  const bool written = made && ical::WriteCalendarFile(file, calendarText, reporting.reporter, out);
  return ExitStatus(written, reporting);
}

}  // namespace dadarivo::app
