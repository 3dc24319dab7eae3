// Loading a module: a whole one loads; a file that is no whole module of
// this program's kind is refused in plain words before the loader maps it,
// so a cut-short install fails instead of crashing the program.
#include <elf.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/loadable_module.h"
#include "support/temp_dir.h"

namespace dadarivo::platform {
namespace {

using testing::TempDir;

const std::filesystem::path kPlainModule = DADARIVO_PLAIN_MODULE_PATH;

// Changes the bytes of `file` at `offset`.
void Overwrite(const std::filesystem::path& file, std::size_t offset, const std::string& bytes) {
  std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
  stream.seekp(static_cast<std::streamoff>(offset));
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string LittleEndian16(unsigned value) {
  return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// The reason `file` cannot be loaded; "" when it loads.
std::string RefusalOf(const std::filesystem::path& file) {
  try {
    LoadableModule::load(file);
    return "";
  } catch (const std::runtime_error& error) {
    return error.what();
  }
}

TEST(LoadableModule, AWholeModuleLoadsAndGivesItsFunction) {
  const LoadableModule module = LoadableModule::load(kPlainModule);
  EXPECT_EQ(module.function<int()>("dadarivo_plain_module_answer")(), 42);
  EXPECT_THROW(module.function<int()>("dadarivo11_run_window"), std::runtime_error);
}

TEST(LoadableModule, AFileThatIsNoWholeModuleIsRefusedWithItsReason) {
  const auto size = std::filesystem::file_size(kPlainModule);
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
  } cases[] = {
      {"cut to nothing", [](const auto& file) { std::filesystem::resize_file(file, 0); }, "no ELF header"},
      {"cut inside the identification", [](const auto& file) { std::filesystem::resize_file(file, 10); },
       "no ELF header"},
      {"cut inside the header", [](const auto& file) { std::filesystem::resize_file(file, sizeof(Elf64_Ehdr) - 1); },
       "cut short"},
      {"cut after the header", [](const auto& file) { std::filesystem::resize_file(file, 1000); }, "cut short"},
      {"cut in half", [&](const auto& file) { std::filesystem::resize_file(file, size / 2); }, "cut short"},
      {"one byte short", [&](const auto& file) { std::filesystem::resize_file(file, size - 1); }, "cut short"},
      {"a text file", [](const auto& file) { std::ofstream(file) << "not a library\n"; }, "no ELF header"},
      {"32-bit", [](const auto& file) { Overwrite(file, EI_CLASS, std::string(1, ELFCLASS32)); }, "32-bit"},
      {"for another machine",
       [](const auto& file) { Overwrite(file, offsetof(Elf64_Ehdr, e_machine), LittleEndian16(EM_AARCH64)); },
       "another machine"},
      {"a program, not a library",
       [](const auto& file) { Overwrite(file, offsetof(Elf64_Ehdr, e_type), LittleEndian16(ET_EXEC)); },
       "not a shared library"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const auto file = dir / "module.so";
    std::filesystem::copy_file(kPlainModule, file);
    c.make(file);
    EXPECT_NE(RefusalOf(file).find(c.reason), std::string::npos) << RefusalOf(file);
  }
}

TEST(LoadableModule, WhatIsNoFileIsRefusedAtOnce) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder.so");
  ASSERT_EQ(::mkfifo((dir / "fifo.so").c_str(), 0600), 0);  // opening it to read would wait for a writer
  EXPECT_NE(RefusalOf(dir / "folder.so").find("not a regular file"), std::string::npos);
  EXPECT_NE(RefusalOf(dir / "fifo.so").find("not a regular file"), std::string::npos);
  EXPECT_NE(RefusalOf(dir / "missing.so").find("cannot be found"), std::string::npos);
}

}  // namespace
}  // namespace dadarivo::platform
