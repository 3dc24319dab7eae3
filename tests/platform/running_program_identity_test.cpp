#include "platform/program_identity.h"

#include <gtest/gtest.h>

#include "platform/executable_file.h"

namespace dadarivo::platform {
namespace {

TEST(RunningProgramIdentity, NamesThisTestProgramAndItsFolder) {
  RunningProgramIdentity identity;
  EXPECT_EQ(identity.executableName(), u"platform_tests");
  EXPECT_EQ(identity.applicationDirectory(), ExecutablePath().parent_path());
  EXPECT_TRUE(std::filesystem::exists(identity.applicationDirectory() / ExecutablePath().filename()));
  EXPECT_EQ(identity.productName(), u"Feastbook Desktop Calendar");
}

#ifdef _WIN32
TEST(RunningProgramIdentity, ProductNameComesFromTheVersionResource) {
  const auto name = ProductNameOfVersionResource();
  ASSERT_TRUE(name.has_value());
  EXPECT_EQ(*name, u"Feastbook Desktop Calendar");
}

TEST(RunningProgramIdentity, UserStateFolderIsTheProductsFolderInLocalApplicationData) {
  RunningProgramIdentity identity;
  const auto folder = identity.userStateDirectory();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.filename().u16string(), u"Feastbook Desktop Calendar");
  EXPECT_EQ(folder.parent_path(), LocalApplicationDataFolder());
}
#endif

}  // namespace
}  // namespace dadarivo::platform
