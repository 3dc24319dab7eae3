#include "update/calendar_update.h"

namespace dadarivo::update {

CalendarUpdate::CalendarUpdate(db::CalendarDatabase& database, errors::ErrorReporter& reporter)
    : database_(database), reporter_(reporter) {}

}  // namespace dadarivo::update
