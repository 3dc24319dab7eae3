#include "publish/calendar_collection.h"

#include "errors/error_numbers.h"
#include "errors/program_error.h"
#include "ical/calendar_events.h"
#include "ical/calendar_export.h"
#include "publish/caldav_bodies.h"

namespace dadarivo::publish {
namespace {

constexpr char kXml[] = "application/xml; charset=utf-8";

[[noreturn]] void Fail(const std::string& description) {
  throw errors::ProgramError(errors::number::kPathFileAccessError, FromUtf8(description));
}

std::vector<DavResource> Resources(const HttpResponse& response, const std::string& method, const std::string& url) {
  try {
    return ParseMultistatus(response.body);
  } catch (const MalformedAnswer& problem) {
    Fail("The calendar server's answer to " + method + " " + url + " cannot be read: " + problem.what() +
         " (a CalDAV server answers with a multistatus).");
  }
}

void CreateCalendar(HttpSession& session, const std::string& url, const std::string& user, int first, int last) {
  const HttpResponse made =
      session.send("MKCALENDAR", url, {},
                   NewCalendarRequest(ical::CalendarName(first, last), ical::CalendarDescription(first, last),
                                      ical::kCalendarColourRgb),
                   kXml);
  CheckLoginTaken(made, url, user);
  if (made.status != 201) {
    Fail("The calendar " + url + " is not there and cannot be made: the server answered " + made.statusText() +
         " to MKCALENDAR (its parent must be a collection the login may write in).");
  }
}

}  // namespace

void CheckLoginTaken(const HttpResponse& response, const std::string& url, const std::string& user) {
  if (response.status == 401) {
    throw TransportFailure(
        errors::number::kPermissionDenied,
        FromUtf8(user.empty() ? "The calendar server asks for a login at " + url + " (" + response.statusText() +
                                    "): give the user name in the URL or with --user, and its password in " +
                                    "DADARIVO11_PASSWORD, in ~/.netrc or at the prompt."
                              : "The calendar server refused the login of user " + user + " at " + url + " (" +
                                    response.statusText() + "): check the user name and the password."));
  }
  if (response.status == 403) {
    throw TransportFailure(
        errors::number::kPermissionDenied,
        FromUtf8("The calendar server refuses " +
                 (user.empty() ? std::string("a visitor without a login") : "user " + user) + " at " + url + " (" +
                 response.statusText() + "): that login may not read or change this calendar."));
  }
}

std::vector<DavResource> OpenCollection(HttpSession& session, const app::ServerUrl& server, const std::string& user,
                                        int first, int last) {
  const std::string url = server.collection();
  const HttpResponse found = session.send("PROPFIND", url, {"Depth: 0"}, ResourceTypeQuery(), kXml);
  CheckLoginTaken(found, url, user);
  if (found.status != 207 && found.status != 404) {
    Fail(url + " is not a CalDAV calendar: the server answered " + found.statusText() + " to PROPFIND.");
  }
  std::vector<DavResource> answer;
  if (found.status == 207) answer = Resources(found, "PROPFIND", url);
  // Some servers say "not there" inside the multistatus.
  const bool missing = found.status == 404 || (!answer.empty() && answer.front().status == 404);
  if (missing) {
    CreateCalendar(session, url, user, first, last);
  } else {
    bool calendar = false;
    for (const DavResource& resource : answer) calendar = calendar || resource.isCalendar;
    if (!calendar) {
      Fail(url + " is not a CalDAV calendar: the server has something there that is no calendar.");
    }
  }
  const HttpResponse events = session.send("REPORT", url, {"Depth: 1"}, EventsQuery(), kXml);
  CheckLoginTaken(events, url, user);
  if (events.status != 207) {
    Fail("The calendar " + url + " cannot be read: the server answered " + events.statusText() + " to REPORT.");
  }
  return Resources(events, "REPORT", url);
}

}  // namespace dadarivo::publish
