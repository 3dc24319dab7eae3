#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace dadarivo::platform {

// Why `file` cannot be a whole shared module for this program, in plain
// words: not a regular file, no ELF shared object, one made for another kind
// of machine, or one cut short (an install that was interrupted). Nothing
// when its headers fit this program and every part they name lies within
// the file. The loader maps a cut-short module as it is, and the program
// dies of SIGBUS when it touches the missing end, so this is asked first.
std::optional<std::string> ElfModuleShapeProblem(const std::filesystem::path& file);

}  // namespace dadarivo::platform
