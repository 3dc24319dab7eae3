// Writing whole on POSIX: what each kind of thing at the name becomes, the
// program's own descriptors, and writers killed half-way.
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "errors/program_error.h"
#include "whole_file_test_support.h"
#include "platform/posix_descriptor.h"
#include "platform/whole_file.h"
#include "support/temp_dir.h"

namespace dadarivo::platform {
namespace {

namespace fs = std::filesystem;
using testing::ContentOf;
using testing::kBytes;
using testing::Put;
using testing::Refusal;
using testing::RefusalOf;
using testing::Snapshot;
using testing::SnapshotOf;

void Put(const fs::path& file, const std::string& content, mode_t mode) {
  Put(file, content);
  ::chmod(file.c_str(), mode);
}

bool IsRoot() { return ::geteuid() == 0; }

// Sets the umask for one test and puts the old one back.
class Umask {
 public:
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t old_;
};

std::string ReadAll(int descriptor) {
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(descriptor, buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  return text;
}

class WholeFilePosixTest : public testing::StagingTest {};

INSTANTIATE_TEST_SUITE_P(Staging, WholeFilePosixTest, ::testing::Values(false, true), testing::StagingName);

enum class Outcome { Written, WrittenThrough, Refused };

struct TargetCase {
  const char* what;
  // Makes what stands at the name in `in` and gives the name to write.
  std::function<fs::path(const fs::path& in)> arrange;
  Outcome outcome;
  const char* holder = "";    // Written: the name that holds the new content
  const char* unlinked = "";  // Written: a hard link that keeps the earlier content
  std::int32_t number = 0;    // Refused
  const char* words = "";     // Refused: part of the report
  enum { Anyone, RootOnly, NotRoot } who = Anyone;
};

// For the FIFO case: its read end, open while the write runs.
Descriptor fifoReader;

const std::string kLongName = std::string(251, 'n') + ".ics";  // 255 bytes, NAME_MAX

const TargetCase kTargets[] = {
    {"a new name", [](const fs::path& in) { return in / "year.ics"; }, Outcome::Written, "year.ics"},
    {"a name of 255 bytes", [](const fs::path& in) { return in / kLongName; }, Outcome::Written, kLongName.c_str()},
    {"a regular file of mode 0600",
     [](const fs::path& in) {
       Put(in / "year.ics", "the older calendar", 0600);
       return in / "year.ics";
     },
     Outcome::Written, "year.ics"},
    {"a regular file of another user and group",
     [](const fs::path& in) {
       Put(in / "year.ics", "the older calendar", 0640);
       if (::chown((in / "year.ics").c_str(), 65534, 65534) != 0) ADD_FAILURE() << "chown";
       return in / "year.ics";
     },
     Outcome::Written, "year.ics", "", 0, "", TargetCase::RootOnly},
    {"a file with a second hard link",
     [](const fs::path& in) {
       Put(in / "year.ics", "the older calendar", 0640);
       fs::create_hard_link(in / "year.ics", in / "second name.ics");
       return in / "year.ics";
     },
     Outcome::Written, "year.ics", "second name.ics"},
    {"a symbolic link to a regular file",
     [](const fs::path& in) {
       Put(in / "real.ics", "the older calendar", 0604);
       fs::create_symlink("real.ics", in / "link.ics");
       return in / "link.ics";
     },
     Outcome::Written, "real.ics"},
    {"a symbolic link into another folder",
     [](const fs::path& in) {
       fs::create_directory(in / "sub");
       Put(in / "sub" / "real.ics", "the older calendar", 0600);
       fs::create_symlink(fs::path("sub") / "real.ics", in / "link.ics");
       return in / "link.ics";
     },
     Outcome::Written, "sub/real.ics"},
    {"a symbolic link that leads nowhere",
     [](const fs::path& in) {
       fs::create_symlink("nowhere.ics", in / "link.ics");
       return in / "link.ics";
     },
     Outcome::Refused, "", "", 76, "is a symbolic link to 'nowhere.ics', which does not exist"},
    {"symbolic links in a circle",
     [](const fs::path& in) {
       fs::create_symlink("b.ics", in / "a.ics");
       fs::create_symlink("a.ics", in / "b.ics");
       return in / "a.ics";
     },
     Outcome::Refused, "", "", 75, "leads in a circle"},
    {"a FIFO with a reader",
     [](const fs::path& in) {
       ::mkfifo((in / "fifo").c_str(), 0600);
       fifoReader = Descriptor(::open((in / "fifo").c_str(), O_RDONLY | O_NONBLOCK));
       return in / "fifo";
     },
     Outcome::WrittenThrough},
    {"a FIFO nobody reads",
     [](const fs::path& in) {
       ::mkfifo((in / "fifo").c_str(), 0600);
       return in / "fifo";
     },
     Outcome::Refused, "", "", 75, "is a FIFO that no program is reading from"},
    {"a device node that swallows what is written (as /dev/null)",
     [](const fs::path& in) {
       if (::mknod((in / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) ADD_FAILURE() << "mknod";
       return in / "null";
     },
     Outcome::WrittenThrough, "", "", 0, "", TargetCase::RootOnly},
    {"a device node that is always full (as /dev/full)",
     [](const fs::path& in) {
       if (::mknod((in / "full").c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) ADD_FAILURE() << "mknod";
       return in / "full";
     },
     Outcome::Refused, "", "", 61, "is full", TargetCase::RootOnly},
    {"a socket",
     [](const fs::path& in) {
       const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
       sockaddr_un address{};
       address.sun_family = AF_UNIX;
       const std::string name = (in / "socket").string();
       name.copy(address.sun_path, sizeof address.sun_path - 1);
       if (::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ADD_FAILURE() << "bind";
       ::close(listening);
       return in / "socket";
     },
     Outcome::Refused, "", "", 75, "is a socket"},
    {"a folder",
     [](const fs::path& in) {
       fs::create_directory(in / "year.ics");
       return in / "year.ics";
     },
     Outcome::Refused, "", "", 75, "is a folder"},
    {"a name of 256 bytes", [](const fs::path& in) { return in / ("x" + kLongName); }, Outcome::Refused, "", "", 75,
     "its name is longer than the system allows"},
    {"a file this user may not write",
     [](const fs::path& in) {
       Put(in / "year.ics", "the older calendar", 0444);
       return in / "year.ics";
     },
     Outcome::Refused, "", "", 70, "you have no permission to write it", TargetCase::NotRoot},
    {"a folder this user may not write in",
     [](const fs::path& in) {
       fs::create_directory(in / "locked");
       ::chmod((in / "locked").c_str(), 0555);
       return in / "locked" / "year.ics";
     },
     Outcome::Refused, "", "", 70, "you have no permission to write in the folder", TargetCase::NotRoot},
};

TEST_P(WholeFilePosixTest, EachThingAtTheNameIsReplacedWholeWrittenThroughOrRefusedUntouched) {
  const Umask mask(022);
  for (const TargetCase& c : kTargets) {
    SCOPED_TRACE(c.what);
    if ((c.who == TargetCase::RootOnly && !IsRoot()) || (c.who == TargetCase::NotRoot && IsRoot())) continue;
    testing::TempDir in;
    const fs::path name = c.arrange(in.path());
    const Snapshot before = SnapshotOf(in.path());
    struct stat owner {};
    if (*c.holder) ::lstat((in / c.holder).c_str(), &owner);

    const Refusal refusal = RefusalOf([&] { WriteFileWhole(name, kBytes); });

    Snapshot expected = before;
    switch (c.outcome) {
      case Outcome::Written: {
        EXPECT_EQ(refusal.words, "");
        auto& holder = expected[c.holder];
        if (holder.kind == fs::file_type::none) {
          holder.kind = fs::file_type::regular;
          holder.permissions = static_cast<fs::perms>(0644);  // 0666 less the umask
        }
        holder.links = 1;
        holder.content = kBytes;
        if (*c.unlinked) expected[c.unlinked].links = 1;
        struct stat now {};
        ::lstat((in / c.holder).c_str(), &now);
        if (owner.st_ino != 0) {
          EXPECT_EQ(now.st_uid, owner.st_uid);
          EXPECT_EQ(now.st_gid, owner.st_gid);
        }
        break;
      }
      case Outcome::WrittenThrough:
        EXPECT_EQ(refusal.words, "");
        if (fifoReader.valid()) {
          EXPECT_EQ(ReadAll(fifoReader.get()), kBytes);
        }
        break;
      case Outcome::Refused:
        EXPECT_EQ(refusal.number, c.number) << refusal.words;
        EXPECT_NE(refusal.words.find(c.words), std::string::npos) << refusal.words;
        EXPECT_EQ(refusal.words.rfind("Could not write '" + name.string() + "': ", 0), 0u) << refusal.words;
        break;
    }
    fifoReader.reset();
    EXPECT_EQ(SnapshotOf(in.path()), expected);
  }
}

// "/dev/stdout", "/dev/fd/N": the program's own descriptor is written to as
// it is, never opened again or replaced.
TEST(WholeFileDescriptorTest, NamesOfTheProgramsOwnDescriptorsAreWrittenThrough) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  Descriptor reader(ends[0]);
  Descriptor writer(ends[1]);
  for (const std::string prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    SCOPED_TRACE(prefix);
    WriteFileWhole(prefix + std::to_string(writer.get()), kBytes);
  }
  writer.reset();
  EXPECT_EQ(ReadAll(reader.get()), kBytes + kBytes);

  for (const int descriptor : {reader.get(), 987}) {
    const std::string name = "/dev/fd/" + std::to_string(descriptor);
    const Refusal refusal = RefusalOf([&] { WriteFileWhole(name, kBytes); });
    EXPECT_NE(refusal.words.find("names no output that the program has open for writing"), std::string::npos)
        << refusal.words;
  }
}

std::vector<std::string> WorkFoldersIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename();
    if (name.starts_with(".dadarivo11-work-")) names.push_back(name);
  }
  return names;
}

// Runs `work` in a child process until it calls the stop it is given, then
// kills the child there, as a user's kill -9 would.
void KillHalfWay(const std::function<void(const std::function<void()>& stop)>& work) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    ::close(ends[0]);
    try {
      work([&] {
        (void)!::write(ends[1], "!", 1);
        for (;;) ::pause();
      });
    } catch (...) {
    }
    ::_exit(1);
  }
  ::close(ends[1]);
  char stopped = 0;
  const bool reached = ::read(ends[0], &stopped, 1) == 1;
  ::close(ends[0]);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ASSERT_TRUE(reached) << "the child failed before it reached the point to be killed at";
}

// A writer killed at any point leaves the user's name as it was; what it
// leaves in a work folder stays only while it lives, and goes with the next
// write there.
TEST_P(WholeFilePosixTest, AKilledWriterLeavesNothingThatOutlivesTheNextWrite) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& in)> arrange;
    std::function<void(const fs::path& file, const std::function<void()>& stop)> work;
  };
  const Case cases[] = {
      {"a new file, killed before it takes its name", [](const fs::path&) {},
       [](const fs::path& file, const std::function<void()>& stop) {
         WholeFileSeams().beforePlacing = stop;
         WriteFileWhole(file, kBytes);
       }},
      {"a replacement, killed before the rename",
       [](const fs::path& in) { Put(in / "year.ics", "the older calendar"); },
       [](const fs::path& file, const std::function<void()>& stop) {
         WholeFileSeams().beforePlacing = stop;
         WriteFileWhole(file, kBytes);
       }},
      {"a creation, killed half-way through its build", [](const fs::path&) {},
       [](const fs::path& file, const std::function<void()>& stop) {
         CreateFileWhole(file, [&](const fs::path& work) {
           Put(work, "half a calendar");
           Put(work.string() + "-journal", "its journal");
           stop();
         });
       }},
      {"a creation, killed before the move", [](const fs::path&) {},
       [](const fs::path& file, const std::function<void()>& stop) {
         WholeFileSeams().beforePlacing = stop;
         CreateFileWhole(file, [](const fs::path& work) { Put(work, kBytes); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir in;
    c.arrange(in.path());
    const Snapshot before = SnapshotOf(in.path());

    KillHalfWay([&](const std::function<void()>& stop) { c.work(in / "year.ics", stop); });

    Snapshot left = SnapshotOf(in.path());
    std::erase_if(left, [](const auto& entry) { return entry.first.starts_with(".dadarivo11-work-"); });
    EXPECT_EQ(left, before);

    WriteFileWhole(in / "next.ics", kBytes);
    EXPECT_EQ(WorkFoldersIn(in.path()), std::vector<std::string>{});
  }
}

// A sweep never takes the work of a writer that still runs.
TEST_P(WholeFilePosixTest, TheWorkOfALivingWriterIsNeverSwept) {
  testing::TempDir in;
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  int resume[2];
  ASSERT_EQ(::pipe(resume), 0);
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    ::close(ends[0]);
    ::close(resume[1]);
    int status = 1;
    try {
      CreateFileWhole(in / "calendar.db", [&](const fs::path& work) {
        Put(work, "a calendar being built");
        (void)!::write(ends[1], "!", 1);
        char go = 0;
        (void)!::read(resume[0], &go, 1);
        Put(work, kBytes);
      });
      status = 0;
    } catch (...) {
    }
    ::_exit(status);
  }
  ::close(ends[1]);
  ::close(resume[0]);
  char stopped = 0;
  ASSERT_EQ(::read(ends[0], &stopped, 1), 1);
  const auto working = WorkFoldersIn(in.path());
  ASSERT_EQ(working.size(), 1u);

  WriteFileWhole(in / "year.ics", kBytes);
  CreateFileWhole(in / "other.db", [](const fs::path& work) { Put(work, kBytes); });
  EXPECT_EQ(WorkFoldersIn(in.path()), working);

  (void)!::write(resume[1], "!", 1);
  int status = -1;
  ::waitpid(child, &status, 0);
  ::close(resume[1]);
  ::close(ends[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ContentOf(in / "calendar.db"), kBytes);
  EXPECT_EQ(WorkFoldersIn(in.path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace dadarivo::platform
