#include "parsed_calendar.h"

#include <libical/ical.h>

#include <cstdio>
#include <memory>
#include <string_view>

namespace dadarivo::testing {
namespace {

struct ComponentFree {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};

std::string DateText(const icaltimetype& time) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", time.year, time.month, time.day);
  return text;
}

std::string Or(const char* text) { return text == nullptr ? std::string() : std::string(text); }

std::string FirstValue(icalcomponent* component, icalproperty_kind kind) {
  icalproperty* property = icalcomponent_get_first_property(component, kind);
  return property == nullptr ? std::string() : Or(icalproperty_get_value_as_string(property));
}

ParsedEvent ReadEvent(icalcomponent* event) {
  ParsedEvent parsed;
  parsed.uid = Or(icalcomponent_get_uid(event));
  const icaltimetype start = icalcomponent_get_dtstart(event);
  const icaltimetype end = icalcomponent_get_dtend(event);
  parsed.start = DateText(start);
  parsed.end = DateText(end);
  parsed.allDay = start.is_date == 1 && end.is_date == 1;
  parsed.summary = Or(icalcomponent_get_summary(event));
  parsed.wholeDescription = Or(icalcomponent_get_description(event));
  parsed.description = parsed.wholeDescription;
  // The colour closes the description on a line of its own, after a blank
  // line when there is a note.
  constexpr std::string_view kColourLine = "Liturgical colour: ";
  const std::size_t line = parsed.description.rfind(kColourLine);
  if (line != std::string::npos && (line == 0 || parsed.description.compare(line - 2, 2, "\n\n") == 0)) {
    parsed.describedColour = parsed.description.substr(line + kColourLine.size());
    parsed.description.resize(line == 0 ? 0 : line - 2);
  }
  for (icalproperty* property = icalcomponent_get_first_property(event, ICAL_ANY_PROPERTY); property != nullptr;
       property = icalcomponent_get_next_property(event, ICAL_ANY_PROPERTY)) {
    const std::string name = icalproperty_isa(property) == ICAL_X_PROPERTY ? Or(icalproperty_get_x_name(property))
                                                                           : Or(icalproperty_get_property_name(property));
    parsed.properties[name] = Or(icalproperty_get_value_as_string(property));
  }
  if (icalproperty* colour = icalcomponent_get_first_property(event, ICAL_COLOR_PROPERTY)) {
    parsed.colour = Or(icalproperty_get_color(colour));
  }
  if (icalproperty* category = icalcomponent_get_first_property(event, ICAL_CATEGORIES_PROPERTY)) {
    parsed.category = Or(icalproperty_get_categories(category));
  }
  if (icalproperty* transp = icalcomponent_get_first_property(event, ICAL_TRANSP_PROPERTY)) {
    parsed.transparent = icalproperty_get_transp(transp) == ICAL_TRANSP_TRANSPARENT;
  }
  parsed.stamp = FirstValue(event, ICAL_DTSTAMP_PROPERTY);
  return parsed;
}

}  // namespace

ParsedCalendar ParseCalendar(const std::string& text) {
  ParsedCalendar calendar;
  std::unique_ptr<icalcomponent, ComponentFree> root(icalparser_parse_string(text.c_str()));
  if (root == nullptr || icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT) return calendar;
  calendar.parsed = true;
  for (icalproperty* property = icalcomponent_get_first_property(root.get(), ICAL_ANY_PROPERTY); property != nullptr;
       property = icalcomponent_get_next_property(root.get(), ICAL_ANY_PROPERTY)) {
    const std::string name = icalproperty_isa(property) == ICAL_X_PROPERTY
                                 ? Or(icalproperty_get_x_name(property))
                                 : Or(icalproperty_get_property_name(property));
    calendar.properties[name] = Or(icalproperty_get_value_as_string(property));
    if (icalproperty_isa(property) == ICAL_REFRESHINTERVAL_PROPERTY) {
      for (icalparameter* parameter = icalproperty_get_first_parameter(property, ICAL_ANY_PARAMETER);
           parameter != nullptr; parameter = icalproperty_get_next_parameter(property, ICAL_ANY_PARAMETER)) {
        calendar.refreshParameters += Or(icalparameter_as_ical_string(parameter));
      }
    }
  }
  for (icalcomponent* event = icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT); event != nullptr;
       event = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT)) {
    calendar.events.push_back(ReadEvent(event));
  }
  return calendar;
}

}  // namespace dadarivo::testing
