#include "yeardata/hebrew_dates.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "errors/error_numbers.h"
#include "errors/program_error.h"
#include "yeardata/hebrew_dates_table.h"  // worked out with libhdate at build time

namespace dadarivo::yeardata {

CivilDay CivilDayOf(int hebrewYear, HebrewMonth month, int day) {
  const auto found = std::find_if(std::begin(generated::kHebrewDates), std::end(generated::kHebrewDates),
                                  [&](const generated::HebrewDateOnCivilDay& date) {
                                    return date.hebrewYear == hebrewYear &&
                                           date.hebrewMonth == static_cast<int>(month) && date.hebrewDay == day;
                                  });
  if (found == std::end(generated::kHebrewDates)) {
    throw errors::ProgramError(
        errors::number::kInvalidProcedureCall,
        FromUtf8("The Hebrew date " + std::to_string(day) + "/" + std::to_string(static_cast<int>(month)) + "/" +
                 std::to_string(hebrewYear) + " is not one the year rules know."));
  }
  return MakeDay(found->year, found->month, found->day);
}

}  // namespace dadarivo::yeardata
