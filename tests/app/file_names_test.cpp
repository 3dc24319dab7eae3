// Whatever a file is called, the update works on that very file or refuses
// it untouched, before anything is created, the same on both routes: the
// embedded engine and the SQLite3 ODBC driver (whose connection string
// knows no braces and whose driver manager hands each character on as one
// byte). Each case is judged by its outcome: the folder's files before and
// after, and the updated file's `sqlite3 .dump` against the embedded
// engine's on a calendar with a plain name.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "program_fixture.h"

namespace dadarivo::app {
namespace {

namespace fs = std::filesystem;

const std::string kOdbcDriver = "SQLite3 ODBC Driver";

// The shell's dump of an SQLite file, every row as SQL.
std::string Dump(const fs::path& file, const fs::path& scratch) {
  const fs::path out = scratch / "dump.sql";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::string program = "sqlite3";
  std::string name = file.string();
  std::string command = ".dump";
  char* argv[] = {program.data(), name.data(), command.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, "sqlite3", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return "<sqlite3 could not be started>";
  int status = 0;
  waitpid(child, &status, 0);
  std::string dump = ReadFile(out);
  fs::remove(out);
  return dump;
}

// Every file of a folder with what it holds.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().filename().string()] = ReadFile(entry);
  return files;
}

enum class Route { Embedded, Odbc };
void PrintTo(Route route, std::ostream* out) { *out << (route == Route::Odbc ? "through ODBC" : "embedded"); }
enum class Arranged { Calendar, Missing, ReadOnlyCalendar };
enum class User { Self, Root, NotRoot };

struct NameCase {
  const char* label;
  std::string name;  // the file's name in its folder, as bytes
  Arranged arranged;
  std::string beside;  // another calendar in the folder ("" for none), which must stay as it is
  User user;
  const char* refusal;  // the report's words when the file is refused; nullptr when it is updated
  friend void PrintTo(const NameCase& c, std::ostream* out) { *out << c.label; }
};

const NameCase kCases[] = {
    {"Semicolon", "semi;colon.db", Arranged::Calendar, "", User::Self, nullptr},
    {"AnotherKeyInTheName", "x;Database=victim.db;", Arranged::Calendar, "victim.db", User::Self, nullptr},
    {"OpeningBrace", "{brace.db", Arranged::Calendar, "", User::Self, nullptr},
    {"ClosingBrace", "brace}.db", Arranged::Calendar, "", User::Self, nullptr},
    {"BothBraces", "{a;b}}.db", Arranged::Calendar, "", User::Self, nullptr},
    {"EqualsSign", "a=b.db", Arranged::Calendar, "", User::Self, nullptr},
    {"PercentAndQuery", "50%?x#y.db", Arranged::Calendar, "", User::Self, nullptr},
    {"LatinBesideItsLatin1Twin", "caf\xc3\xa9.db", Arranged::Calendar, "caf\xe9.db", User::Self, nullptr},
    {"Latin1BytesNoUtf8", "caf\xe9.db", Arranged::Calendar, "caf\xc3\xa9.db", User::Self, nullptr},
    {"Cyrillic", "\xd0\x9a\xd0\xb0\xd0\xbb\xd0\xb5\xd0\xbd\xd0\xb4\xd0\xb0\xd1\x80\xd1\x8c.db", Arranged::Calendar, "",
     User::Self, nullptr},
    {"Greek", "\xce\x97\xce\xbc\xce\xb5\xcf\x81\xce\xbf\xce\xbb\xcf\x8c\xce\xb3\xce\xb9\xce\xbf.db", Arranged::Calendar,
     "", User::Self, nullptr},
    {"Cjk", "\xe6\x97\xa5\xe5\x8e\x86.db", Arranged::Calendar, "", User::Self, nullptr},
    {"Missing", "missing.db", Arranged::Missing, "", User::Self, "Could not find file '"},
    {"MissingBesideACalendar", "x;Database=victim.db;", Arranged::Missing, "victim.db", User::Self,
     "Could not find file '"},
    {"ReadOnlyForRoot", "read-only.db", Arranged::ReadOnlyCalendar, "", User::Root, "': the file is read-only."},
    {"ReadOnlyForAnotherUser", "read-only.db", Arranged::ReadOnlyCalendar, "", User::NotRoot,
     "': the file is read-only."},
};

class FileNameTest : public ProgramTest, public ::testing::WithParamInterface<std::tuple<NameCase, Route>> {
 protected:
  // The calendar the embedded engine leaves after one update, as the shell
  // dumps it.
  std::string EmbeddedRoutesDump() {
    const fs::path oracle = dir_ / "oracle";
    fs::create_directory(oracle);
    const fs::path file = oracle / "plain.db";
    EXPECT_EQ(run({"--create-database", file.string()}).exitStatus, 0);
    EXPECT_EQ(run({"--update", file.string()}).exitStatus, 0);
    return Dump(file, dir_.path());
  }

  std::vector<std::string> UpdateArguments(const fs::path& file, Route route) const {
    if (route == Route::Odbc) return {"--driver", kOdbcDriver, "--update", file.string()};
    return {"--update", file.string()};
  }
};

TEST_P(FileNameTest, UpdatesTheNamedFileExactlyOrRefusesItUntouched) {
  const auto& [c, route] = GetParam();
  const bool root = ::geteuid() == 0;
  if (c.user == User::Root && !root) GTEST_SKIP() << "only root writes a file whose bits say read-only";
  std::vector<std::string> launcher;
  const fs::path folder = dir_ / "files";
  fs::create_directory(folder);
  if (c.user == User::NotRoot && root) {
    // The user nobody runs the program: it must reach the program, the
    // folder and the driver's settings.
    launcher = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"};
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    fs::permissions(program_.parent_path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    fs::permissions(program_, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  }

  const fs::path file = folder / c.name;
  if (c.arranged != Arranged::Missing) {
    ASSERT_EQ(run({"--create-database", file.string()}).exitStatus, 0);
  }
  if (c.arranged == Arranged::ReadOnlyCalendar) fs::permissions(file, fs::perms::owner_read | fs::perms::others_read);
  if (!c.beside.empty()) {
    ASSERT_EQ(run({"--create-database", (folder / c.beside).string()}).exitStatus, 0);
  }
  const auto before = Contents(folder);

  // Run from the folder itself, so that a file a driver makes of a piece of
  // the name, which would land in the working folder, is seen too.
  workingFolder_ = folder;
  const Outcome outcome = run(UpdateArguments(file, route), launcher);
  const auto after = Contents(folder);

  if (c.refusal) {
    EXPECT_EQ(outcome.exitStatus, 1) << outcome.err;
    EXPECT_NE(outcome.err.find(c.refusal), std::string::npos) << outcome.err;
    EXPECT_EQ(after, before) << "the folder changed";
    return;
  }
  EXPECT_EQ(outcome.exitStatus, 0) << outcome.err;
  EXPECT_EQ(Lines(outcome.out).back(),
            "365 days inserted, 0 days updated, 0 days already right, 72 events added, 0 events already present.");
  EXPECT_EQ(Dump(file, dir_.path()), EmbeddedRoutesDump());
  ASSERT_EQ(after.size(), before.size()) << "files came or went";
  for (const auto& [name, contents] : before) {
    if (name != c.name) {
      EXPECT_EQ(after.at(name), contents) << name << " changed";
    }
  }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<NameCase, Route>>& info) {
  return std::string(std::get<0>(info.param).label) +
         (std::get<1>(info.param) == Route::Odbc ? "ThroughOdbc" : "Embedded");
}

INSTANTIATE_TEST_SUITE_P(Names, FileNameTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Route::Embedded, Route::Odbc)),
                         CaseName);

// Two updates of one file at once: the second waits for the first to end,
// then finds the year written, on either route.
TEST_F(ProgramTest, TwoUpdatesOfOneFileAtOnceBothComplete) {
  for (const bool odbc : {false, true}) {
    SCOPED_TRACE(odbc ? "through ODBC" : "embedded");
    const fs::path file = dir_ / (odbc ? "odbc.db" : "embedded.db");
    ASSERT_EQ(run({"--create-database", file.string()}).exitStatus, 0);
    std::vector<std::string> arguments{"--update", file.string()};
    if (odbc) arguments.insert(arguments.begin(), {"--driver", kOdbcDriver});

    // The first run's output goes to files of its own.
    const fs::path secondOut = outPath_;
    const fs::path secondErr = errPath_;
    const fs::path firstOut = outPath_ = dir_ / "first.txt";
    const fs::path firstErr = errPath_ = dir_ / "first-err.txt";
    const pid_t first = start(arguments);
    outPath_ = secondOut;
    errPath_ = secondErr;
    const Outcome second = run(arguments);
    int status = 0;
    waitpid(first, &status, 0);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(firstErr);
    EXPECT_EQ(second.exitStatus, 0) << second.err;
    std::vector<std::string> summaries{Lines(ReadFile(firstOut)).back(), Lines(second.out).back()};
    std::sort(summaries.begin(), summaries.end());
    EXPECT_EQ(
        summaries,
        (std::vector<std::string>{
            "0 days inserted, 0 days updated, 365 days already right, 0 events added, 72 events already present.",
            "365 days inserted, 0 days updated, 0 days already right, 72 events added, 0 events already present."}));
  }
}

}  // namespace
}  // namespace dadarivo::app
