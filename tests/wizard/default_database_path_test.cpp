#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "wizard/default_database_path.h"

namespace dadarivo::testing {
namespace {

#ifndef _WIN32
// Puts XDG_DATA_HOME back as it was when the test ends.
class DataHomeOverride {
 public:
  explicit DataHomeOverride(const QByteArray& value)
      : wasSet_(qEnvironmentVariableIsSet("XDG_DATA_HOME")), old_(qgetenv("XDG_DATA_HOME")) {
    qputenv("XDG_DATA_HOME", value);
  }
  ~DataHomeOverride() {
    if (wasSet_) {
      qputenv("XDG_DATA_HOME", old_);
    } else {
      qunsetenv("XDG_DATA_HOME");
    }
  }

 private:
  bool wasSet_;
  QByteArray old_;
};

TEST(DefaultDatabasePath, LiesInTheUsersDataFolder) {
  TempDir dataHome;
  DataHomeOverride override(QByteArray::fromStdString(dataHome.path().string()));
  EXPECT_EQ(toUtf8(wizard::DefaultDatabasePath()), dataHome.path().string() + "/Feastbook Desktop Calendar/dbcalndr.mdb");
}
#endif

}  // namespace
}  // namespace dadarivo::testing
