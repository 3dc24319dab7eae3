#include "yeardata/church_year_under_way.h"

namespace dadarivo::yeardata {

using namespace std::chrono;

sys_days FirstSundayOfAdvent(int year) {
  // The first Sunday after November 26.
  const sys_days november26 = std::chrono::year{year} / November / 26;
  return november26 + (Sunday - weekday{november26 + days{1}}) + days{1};
}

int ChurchYearUnderWay(year_month_day today) {
  const int civilYear = static_cast<int>(today.year());
  return sys_days{today} < FirstSundayOfAdvent(civilYear) ? civilYear : civilYear + 1;
}

}  // namespace dadarivo::yeardata
