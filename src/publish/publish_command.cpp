/*
 * Runs --publish: builds the wanted events of each year, opens the collection, reads back the
 * events stored there, lets PlanPublishing choose a step per event and carries each step out with
 * StepRunner. Each phase runs under errors::Trap. A failure while building events or opening the
 * collection ends the run. A failed step is reported and the run goes on, unless the server was
 * lost (TransportFailure). StepRunner and the loop share one PublishSummary, and the plan's
 * indices point into the parallel vectors events, stored and found.
 */
#include "publish/publish_command.h"

#include <fstream>
#include <optional>
#include <ostream>
#include <vector>

#include "app/standard_output.h"
#include "errors/error_numbers.h"
#include "errors/exit_status.h"
#include "errors/program_error.h"
#include "errors/trap.h"
#include "ical/calendar_events.h"
#include "publish/calendar_collection.h"
#include "publish/event_content.h"
#include "publish/http_session.h"
#include "publish/own_event.h"
#include "publish/publish_plan.h"

namespace dadarivo::publish {
namespace {

// Counted(1, "added") gives "1 event added", Counted(0, "added") "0 events added".
std::string Counted(int count, const std::string& what) {
  return std::to_string(count) + (count == 1 ? " event " : " events ") + what;
}

// An event in the collection with where it lies and its version.
struct FoundEvent {
  std::string url;
  std::optional<std::string> etag;
};

// An absolute URL is kept as it is, an absolute path "/cal/x.ics" is put after server.origin(),
// anything else is taken relative to the collection.
std::string UrlOf(const app::ServerUrl& server, const std::string& href) {
  if (href.starts_with("http://") || href.starts_with("https://")) return href;
  if (href.starts_with("/")) return server.origin() + href;
  return server.collection() + href;
}

// Every refusal and conflict becomes a ProgramError with the path/file access number, which the
// step's Trap reports.
[[noreturn]] void Refused(const std::string& description) {
  throw errors::ProgramError(errors::number::kPathFileAccessError, FromUtf8(description));
}

// Runs one step against the server; a conflict or a refusal is thrown in
// plain words, for the step's Trap to report.
class StepRunner {
 public:
  // Keeps references only: the session, server, user and summary must outlive the runner, as the
  // locals of RunPublishCommand do.
  StepRunner(HttpSession& session, const app::ServerUrl& server, const std::string& user, PublishSummary& summary)
      : session_(session), server_(server), user_(user), summary_(summary) {}

  void add(const OwnEvent& event) {
    const std::string url = server_.collection() + ResourceName(event.uid);
    // If-None-Match: * makes the server answer 412 when a resource already lies at the URL, so an
    // event made meanwhile is not overwritten.
    const HttpResponse answer = put(url, event, "If-None-Match: *");
    if (answer.status == 412) {
      conflict("The event " + event.uid + " (" + event.title +
               ") was added to the calendar by someone else while it was being published (" + answer.statusText() +
               "): it is left as it is.");
    }
    written(answer, event, url);
    // Counted only after written returns, so a refused PUT adds nothing.
    ++summary_.added;
  }

  void update(const OwnEvent& event, const FoundEvent& found) {
    // unversioned always throws, so *found.etag below is read only when present.
    if (!found.etag) unversioned(event.uid);
    // The server answers 412 if the resource changed after it was listed.
    const HttpResponse answer = put(found.url, event, "If-Match: " + *found.etag);
    if (answer.status == 412) changedMeanwhile(event.uid, answer);
    written(answer, event, found.url);
    ++summary_.updated;
  }

  void remove(const std::string& uid, const FoundEvent& found) {
    if (!found.etag) unversioned(uid);
    const HttpResponse answer = session_.send("DELETE", found.url, {"If-Match: " + *found.etag});
    if (answer.status == 412) changedMeanwhile(uid, answer);
    CheckLoginTaken(answer, found.url, user_);
    // Gone already is what removing wanted.
    if (answer.status != 404 && (answer.status < 200 || answer.status >= 300)) {
      Refused("The event " + uid + " cannot be removed from " + found.url + ": the server answered " +
              answer.statusText() + " to DELETE.");
    }
    ++summary_.removed;
  }

  void edited(const std::string& uid, bool wanted) {
    conflict("The event " + uid + " was edited on the calendar server since it was published: it is left as it is" +
             (wanted ? ", and the church year's version of it is not written."
                     : ", though the church year no longer has it."));
  }

 private:
  HttpResponse put(const std::string& url, const OwnEvent& event, const std::string& condition) {
    return session_.send("PUT", url, {condition}, event.body, "text/calendar; charset=utf-8");
  }

  void written(const HttpResponse& answer, const OwnEvent& event, const std::string& url) {
    CheckLoginTaken(answer, url, user_);
    if (answer.status < 200 || answer.status >= 300) {
      Refused("The event " + event.uid + " (" + event.title + ") cannot be written to " + url +
              ": the server answered " + answer.statusText() + " to PUT.");
    }
  }

  void changedMeanwhile(const std::string& uid, const HttpResponse& answer) {
    conflict("The event " + uid + " was changed on the calendar server while it was being published (" +
             answer.statusText() + "): it is left as it is.");
  }

  void unversioned(const std::string& uid) {
    conflict("The event " + uid +
             " has no version (ETag) on the calendar server, so it cannot be changed safely: it is left as it is.");
  }

  // Counted before throwing, so a conflict shows in the summary as well as in the reports.
  [[noreturn]] void conflict(const std::string& description) {
    ++summary_.inConflict;
    Refused(description);
  }

  HttpSession& session_;
  const app::ServerUrl& server_;
  const std::string& user_;
  PublishSummary& summary_;
};

// The events of the years, each with the year whose rules made it.
std::vector<OwnEvent> OwnEventsOf(const app::CommandLine& commandLine) {
  std::vector<OwnEvent> events;
  // Years are inclusive and taken one at a time, so each event keeps the year that made it; no
  // years when lastYear < year.
  for (int year = commandLine.year; year <= commandLine.lastYear; ++year) {
    for (const ical::CalendarEvent& event : ical::CalendarEventsOfYears(year, year, commandLine.parish)) {
      events.push_back(MakeOwnEvent(event, year));
    }
  }
  return events;
}

void CheckCaFile(const std::string& file) {
  if (file.empty()) return;
  // Only checks that the file opens, so a missing file is reported before any connection is made.
  if (!std::ifstream(file, std::ios::binary)) {
    throw errors::ProgramError(errors::number::kFileNotFound,
                               FromFileName("The certificate authorities' file " + file + " cannot be read."));
  }
}

}  // namespace

std::string PublishSummaryLine(const PublishSummary& summary, int reportedErrors) {
  std::string line = Counted(summary.added, "added") + ", " + Counted(summary.updated, "updated") + ", " +
                     Counted(summary.alreadyRight, "already right") + ", " + Counted(summary.removed, "removed") +
                     ", " + Counted(summary.inConflict, "in conflict");
  if (reportedErrors > 0) {
    line += "; " + std::to_string(reportedErrors) + (reportedErrors == 1 ? " error" : " errors") + " reported";
  }
  return line + ".";
}

int RunPublishCommand(const app::CommandLine& commandLine, PasswordPrompt& prompt, errors::ErrorReporter& reporter,
                      std::ostream& out) {
  const int errorsBefore = reporter.reportCount();
  std::vector<OwnEvent> events;
  // Events are built before any network use; a failure ends the run there.
  if (!errors::Trap(reporter, u"main.Publish", [&] { events = OwnEventsOf(commandLine); })) {
    return errors::kExitFailure;
  }

  const app::ServerUrl& server = commandLine.server;
  const Credentials login = FindCredentials(server, commandLine.user, prompt);
  // Built inside the Trap, so whatever its construction throws is reported; once opened is true it
  // holds a session.
  std::optional<HttpSession> session;
  std::vector<DavResource> resources;
  const bool opened = errors::Trap(reporter, u"Publish.OpenCollection", [&] {
    CheckCaFile(commandLine.caFile);
    session.emplace(SessionSettings{login.user, login.password, commandLine.caFile});
    resources = OpenCollection(*session, server, login.user, commandLine.year, commandLine.lastYear);
  });
  if (!opened) return errors::kExitFailure;

  // stored and found grow together, so step.stored indexes both for the same resource.
  std::vector<StoredEvent> stored;
  std::vector<FoundEvent> found;
  for (const DavResource& resource : resources) {
    // Resources without calendar data or with content ReadEventContent cannot read are not
    // planned, so they are never changed or removed.
    if (!resource.calendarData) continue;
    const auto content = ReadEventContent(*resource.calendarData);
    if (!content) continue;
    stored.push_back({content->uid, content->year, content->markedDigest, content->digest});
    found.push_back({UrlOf(server, resource.href), resource.etag});
  }
  std::vector<WantedEvent> wanted;
  // Parallel to events, so step.wanted indexes events directly.
  for (const OwnEvent& event : events) wanted.push_back({event.uid, event.digest});

  PublishSummary summary;
  StepRunner runner(*session, server, login.user, summary);
  for (const PlanStep& step : PlanPublishing(wanted, stored, commandLine.year, commandLine.lastYear)) {
    // Needs no request; only counted.
    if (step.kind == StepKind::AlreadyRight) {
      ++summary.alreadyRight;
      continue;
    }
    bool stopped = false;
    // A Conflict for an event the church year no longer has is reported as a removal.
    const Text procedure = step.wanted ? u"Publish.WriteEvent" : u"Publish.RemoveEvent";
    // The result is ignored: a failed step has been reported, and the loop goes on.
    errors::Trap(reporter, procedure, [&] {
      try {
        switch (step.kind) {
          case StepKind::Add:
            runner.add(events[*step.wanted]);
            break;
          case StepKind::Update:
            runner.update(events[*step.wanted], found[*step.stored]);
            break;
          case StepKind::Remove:
            runner.remove(stored[*step.stored].uid, found[*step.stored]);
            break;
          case StepKind::Conflict:
            runner.edited(stored[*step.stored].uid, step.wanted.has_value());
            break;
          case StepKind::AlreadyRight:
            break;
        }
      } catch (const TransportFailure&) {
        // Rethrown so the Trap still reports it; the flag then ends the run.
        stopped = true;
        throw;
      }
    });
    // What was written stays; a rerun completes the set.
    if (stopped) return errors::kExitFailure;
  }

  // Counts only the reports made during this call.
  const int reported = reporter.reportCount() - errorsBefore;
  out << PublishSummaryLine(summary, reported) << '\n';
  // A summary that could not be written fails the run.
  if (!app::OutputWritten(out, reporter, u"main.Publish")) return errors::kExitFailure;
  return errors::CompletedExitStatus(reported);
}

}  // namespace dadarivo::publish
