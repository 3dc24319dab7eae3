#pragma once

namespace dadarivo::yeardata {

// The years the program can write: 2011 as built in, the others by rules.
inline constexpr int kFirstSupportedYear = 2007;
inline constexpr int kLastSupportedYear = 2099;
// The year written when none is asked for.
inline constexpr int kBuiltInYear = 2011;

constexpr bool IsSupportedYear(int year) { return year >= kFirstSupportedYear && year <= kLastSupportedYear; }

}  // namespace dadarivo::yeardata
