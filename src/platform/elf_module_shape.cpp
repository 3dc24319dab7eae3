#include "platform/elf_module_shape.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/posix_descriptor.h"

// The ELF header of this very program, placed there by the linker: the
// module must be of the same class, byte order and machine.
extern "C" const ElfW(Ehdr) __ehdr_start;

namespace dadarivo::platform {
namespace {

using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);
using SectionHeader = ElfW(Shdr);

// Reads `count` bytes at `offset`; false when the file ends before.
bool readAt(int descriptor, std::uint64_t offset, void* into, std::size_t count) {
  auto* bytes = static_cast<char*>(into);
  while (count > 0) {
    const ssize_t got = ::pread(descriptor, bytes, count, static_cast<off_t>(offset));
    if (got <= 0) return false;
    bytes += got;
    offset += static_cast<std::uint64_t>(got);
    count -= static_cast<std::size_t>(got);
  }
  return true;
}

// The end of a part of `count` entries of `size` bytes from `offset`; the
// largest value where that overflows, which no file reaches.
std::uint64_t endOf(std::uint64_t offset, std::uint64_t count, std::uint64_t size) {
  const std::uint64_t limit = ~std::uint64_t{0};
  if (size != 0 && count > (limit - offset) / size) return limit;
  return offset + count * size;
}

std::string cutShort(std::uint64_t fileSize, std::uint64_t needed) {
  return "it is cut short: the file holds " + std::to_string(fileSize) + " bytes where its headers describe at least " +
         std::to_string(needed) + "; was its install interrupted? Installing the program again mends it";
}

}  // namespace

std::optional<std::string> ElfModuleShapeProblem(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return "it cannot be found (" + std::string(std::strerror(errno)) + ")";
  if (!S_ISREG(status.st_mode)) return std::string("it is not a regular file");

  const Descriptor descriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (descriptor.get() < 0) return "it cannot be read (" + std::string(std::strerror(errno)) + ")";
  const auto fileSize = static_cast<std::uint64_t>(status.st_size);

  Header header{};
  if (!readAt(descriptor.get(), 0, header.e_ident, EI_NIDENT) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
    return std::string("it is not a shared library (it has no ELF header)");
  }
  const Header& own = __ehdr_start;
  if (header.e_ident[EI_CLASS] != own.e_ident[EI_CLASS]) {
    return std::string("it is a library of another word size (") +
           (header.e_ident[EI_CLASS] == ELFCLASS32 ? "32" : "not 64") + "-bit) than the program";
  }
  if (header.e_ident[EI_DATA] != own.e_ident[EI_DATA]) return std::string("it is a library of another byte order");
  if (!readAt(descriptor.get(), 0, &header, sizeof header)) return cutShort(fileSize, sizeof header);
  if (header.e_machine != own.e_machine) {
    return "it is a library for another machine (ELF machine " + std::to_string(header.e_machine) +
           ", the program's is " + std::to_string(own.e_machine) + ")";
  }
  if (header.e_type != ET_DYN)
    return std::string("it is not a shared library (ELF type ") + std::to_string(header.e_type) + ")";
  if ((header.e_phnum > 0 && header.e_phentsize != sizeof(ProgramHeader)) ||
      (header.e_shnum > 0 && header.e_shentsize != sizeof(SectionHeader))) {
    return std::string("its ELF headers are damaged");
  }

  // Every table and every part the tables name must lie within the file.
  std::uint64_t needed = std::max(endOf(header.e_phoff, header.e_phnum, header.e_phentsize),
                                  endOf(header.e_shoff, header.e_shnum, header.e_shentsize));
  if (needed > fileSize) return cutShort(fileSize, needed);

  std::vector<ProgramHeader> segments(header.e_phnum);
  if (!segments.empty() &&
      !readAt(descriptor.get(), header.e_phoff, segments.data(), segments.size() * sizeof(ProgramHeader))) {
    return cutShort(fileSize, needed);
  }
  for (const ProgramHeader& segment : segments) needed = std::max(needed, endOf(segment.p_offset, 1, segment.p_filesz));

  std::vector<SectionHeader> sections(header.e_shnum);
  if (!sections.empty() &&
      !readAt(descriptor.get(), header.e_shoff, sections.data(), sections.size() * sizeof(SectionHeader))) {
    return cutShort(fileSize, needed);
  }
  for (const SectionHeader& section : sections) {
    if (section.sh_type != SHT_NOBITS) needed = std::max(needed, endOf(section.sh_offset, 1, section.sh_size));
  }
  if (needed > fileSize) return cutShort(fileSize, needed);
  return std::nullopt;
}

}  // namespace dadarivo::platform
