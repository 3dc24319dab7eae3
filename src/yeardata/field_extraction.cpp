#include "yeardata/field_extraction.h"

#include <algorithm>
#include <limits>

#include "errors/error_numbers.h"
#include "errors/program_error.h"

namespace dadarivo::yeardata {
namespace {

constexpr std::size_t kNotFound = TextView::npos;

// Finding field n skips n-1 delimiters, a count kept in 16 bits: the lowest
// field number leaves it no room.
void requireRoomToSkip(std::int16_t fieldNumber) {
  if (fieldNumber == std::numeric_limits<std::int16_t>::min()) {
    throw errors::ProgramError(errors::number::kOverflow, u"Overflow");
  }
}

// Field numbers 0 and below name the first field.
int atLeastOne(std::int16_t fieldNumber) { return std::max<int>(fieldNumber, 1); }

// Where field `fieldNumber` (1 or more) begins, or kNotFound when the text
// has fewer fields. Stops at the first missing delimiter, so a huge field
// number costs no more than the text has delimiters.
std::size_t fieldStart(TextView text, TextView delimiter, int fieldNumber) {
  std::size_t start = 0;
  for (int skipped = 1; skipped < fieldNumber; ++skipped) {
    const std::size_t found = text.find(delimiter, start);
    if (found == kNotFound) return kNotFound;
    start = found + delimiter.size();
  }
  return start;
}

// Where the field beginning at `start` ends once `moreFields` further fields
// are taken with it; the text's end when it runs out of fields first.
std::size_t fieldsEnd(TextView text, TextView delimiter, std::size_t start, int moreFields) {
  std::size_t end = text.find(delimiter, start);
  for (int taken = 0; taken < moreFields && end != kNotFound; ++taken) {
    end = text.find(delimiter, end + delimiter.size());
  }
  return end == kNotFound ? text.size() : end;
}

// Fields first..last (1 <= first <= last) with their delimiters between.
Text fieldSpan(TextView text, TextView delimiter, int first, int last) {
  // An empty delimiter would match everywhere; it matches nowhere instead,
  // leaving the whole text as field 1.
  if (delimiter.empty()) return first == 1 ? Text(text) : Text();
  const std::size_t start = fieldStart(text, delimiter, first);
  if (start == kNotFound) return {};
  const std::size_t end = fieldsEnd(text, delimiter, start, last - first);
  return Text(text.substr(start, end - start));
}

}  // namespace

Text GetField(TextView text, TextView delimiter, std::int16_t fieldNumber) {
  requireRoomToSkip(fieldNumber);
  const int field = atLeastOne(fieldNumber);
  return fieldSpan(text, delimiter, field, field);
}

Text GetFieldRange(TextView text, TextView delimiter, std::int16_t first, std::int16_t last) {
  if (last == 0) last = first;
  if (first > last) return {};
  if (first == last) return GetField(text, delimiter, first);
  requireRoomToSkip(first);
  return fieldSpan(text, delimiter, atLeastOne(first), atLeastOne(last));
}

}  // namespace dadarivo::yeardata
