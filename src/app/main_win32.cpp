// The Windows program: a windowed program whose console commands write to
// the console it was started from.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/commands.h"
#include "app/console_reporting.h"
#include "errors/error_numbers.h"
#include "errors/error_reporter.h"
#include "errors/program_error.h"
#include "errors/trap.h"
#include "engines/installed_engines.h"
#include "platform/clock.h"
#include "platform/message_presenter.h"
#include "platform/program_identity.h"
#include "win32_window/win32_application.h"

namespace {

using dadarivo::app::Action;

// The arguments after the program's name, in UTF-8, from the wide command
// line (the narrow one would lose what the code page cannot hold).
std::vector<std::string> ArgumentsOfTheWindowsCommandLine() {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** raw = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!raw) return arguments;
  for (int i = 1; i < count; ++i) {
    const std::wstring argument = raw[i];
    arguments.push_back(dadarivo::ToUtf8(dadarivo::Text(argument.begin(), argument.end())));
  }
  LocalFree(raw);
  return arguments;
}

bool IsUsable(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// A windowed program has no console of its own: the console commands write
// to the one they were started from, unless their output goes elsewhere.
void UseTheParentsConsole() {
  if (IsUsable(STD_OUTPUT_HANDLE) && IsUsable(STD_ERROR_HANDLE)) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  FILE* ignored = nullptr;
  if (!IsUsable(STD_OUTPUT_HANDLE)) freopen_s(&ignored, "CONOUT$", "w", stdout);
  if (!IsUsable(STD_ERROR_HANDLE)) freopen_s(&ignored, "CONOUT$", "w", stderr);
  std::cout.clear();
  std::cerr.clear();
}

// Publishing to a calendar server is built and tested for Linux only: the
// Windows program says so instead of trying.
int RefusePublishing() {
  dadarivo::app::ConsoleReporting reporting;
  dadarivo::errors::Trap(reporting.reporter, u"main.Publish", [] {
    throw dadarivo::errors::ProgramError(
        dadarivo::errors::number::kInvalidProcedureCall,
        u"Publishing to a calendar server is not available in the Windows program (see the README): publish "
        u"the church year with the Linux program, or export it with --export-ics and import or subscribe to "
        u"the file.");
  });
  return dadarivo::app::kExitFailure;
}

}  // namespace

int main() {
  dadarivo::engines::InstallEngines();

  const auto commandLine =
      dadarivo::app::ReadCommandLine(ArgumentsOfTheWindowsCommandLine(), dadarivo::platform::SystemClock());
  if (commandLine.action == Action::Wizard) {
    return dadarivo::win32_window::RunWin32Application(SW_SHOWNORMAL, dadarivo::FromUtf8(commandLine.driver),
                                                       {commandLine.year, commandLine.yearChosen, commandLine.parish});
  }

  UseTheParentsConsole();
  if (commandLine.action == Action::UsageError) {
    std::cerr << dadarivo::app::UsageErrorLine(commandLine.problem) << std::endl;
    return dadarivo::app::kExitUsageError;
  }
  if (commandLine.action == Action::Publish) return RefusePublishing();
  // The calendar's and the CSV's lines end in CR LF already: standard
  // output's text mode would put another CR before each LF.
  if (commandLine.action == Action::ExportICalendar || commandLine.action == Action::ExportCsv) {
    _setmode(_fileno(stdout), _O_BINARY);
  }
  return dadarivo::app::RunConsoleCommand(commandLine, std::cout);
}
