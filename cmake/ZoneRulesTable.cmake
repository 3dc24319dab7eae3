# Writes OUTPUT, a header with the current rule (the POSIX TZ line that ends
# each zone file) of every zone named in ZONEINFO/zone1970.tab and zone.tab,
# for a build whose target system has no zone files of its own.
file(STRINGS ${ZONEINFO}/zone.tab tab_lines REGEX "^[^#]" ENCODING UTF-8)
file(STRINGS ${ZONEINFO}/zone1970.tab tab1970_lines REGEX "^[^#]" ENCODING UTF-8)
set(zones UTC)
foreach(line IN LISTS tab_lines tab1970_lines)
  string(REPLACE "\t" ";" fields "${line}")
  list(GET fields 2 zone)
  list(APPEND zones ${zone})
endforeach()
list(REMOVE_DUPLICATES zones)
list(SORT zones)
set(entries "")
foreach(zone IN LISTS zones)
  # The rule is the file's last line; only strings of its characters are read.
  file(STRINGS ${ZONEINFO}/${zone} strings LENGTH_MINIMUM 3 REGEX "^[A-Za-z<][A-Za-z0-9<>+,./:-]*$")
  list(GET strings -1 rule)
  string(APPEND entries "    {\"${zone}\", \"${rule}\"},\n")
endforeach()
file(WRITE ${OUTPUT}.new "#pragma once

#include <string_view>

namespace dadarivo::yeardata {

struct ZoneRuleEntry {
  std::string_view name;
  std::string_view rule;
};

inline constexpr ZoneRuleEntry kZoneRules[] = {
${entries}};

}  // namespace dadarivo::yeardata
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
