"""Reads a published calendar back with outside readers: python3-caldav for
the server, python3-icalendar for the program's own export of the same years."""
import base64
import http.client
import ssl
import urllib.parse
from xml.etree import ElementTree

import caldav
import icalendar
from caldav.elements import cdav, dav, ical

def event_fields(vevent):
    """What a reader of the calendar sees of one event."""
    description = vevent.get("DESCRIPTION")
    return (str(vevent.get("UID")), vevent.decoded("DTSTART").isoformat(), str(vevent.get("SUMMARY")),
            None if description is None else str(description))


def export_events(ics_bytes):
    calendar = icalendar.Calendar.from_ical(ics_bytes)
    return sorted(event_fields(vevent) for vevent in calendar.walk("VEVENT"))


def client(server, user=None, password=None):
    return caldav.DAVClient(url=server.url(), username=user, password=password,
                            ssl_verify_cert=server.ca_file if server.ca_file else True)


def calendar(server, user=None, password=None):
    return caldav.Calendar(client=client(server, user, password), url=server.calendar_url)


def make_calendar(server, user=None, password=None):
    """The calendar made by another client, before the program sees it."""
    answer = client(server, user, password).mkcalendar(server.calendar_url)
    if answer.status != 201:
        raise AssertionError(f"MKCALENDAR answered {answer.status}")


def server_events(server, user=None, password=None):
    """(UID, DTSTART, SUMMARY, DESCRIPTION) of every event the calendar holds,
    sorted, doubles kept."""
    found = []
    for resource in calendar(server, user, password).events():
        found.extend(event_fields(vevent) for vevent in resource.icalendar_instance.walk("VEVENT"))
    return sorted(found)


def resource_names(server, user=None, password=None):
    """Each resource's last path segment, decoded (servers differ in what they
    percent-encode in the names they answer)."""
    return sorted(urllib.parse.unquote(str(resource.url).rstrip("/").rsplit("/", 1)[-1])
                  for resource in calendar(server, user, password).events())


def collection_properties(server, user=None, password=None):
    """The calendar's name, description and colour, by their names in Clark notation."""
    return calendar(server, user, password).get_properties(
        [dav.DisplayName(), cdav.CalendarDescription(), ical.CalendarColor()])


def is_calendar(server, path, user=None, password=None):
    """Whether the collection at path says it is a CalDAV calendar."""
    status, answer = plain_request(server, "PROPFIND", path, body=RESOURCE_TYPE_QUERY,
                                   headers={"Depth": "0", "Content-Type": "application/xml"},
                                   user=user, password=password)
    if status != 207:
        return False
    found = ElementTree.fromstring(answer).findall(
        ".//{DAV:}propstat/{DAV:}prop/{DAV:}resourcetype/{urn:ietf:params:xml:ns:caldav}calendar")
    return len(found) == 1


RESOURCE_TYPE_QUERY = b'<?xml version="1.0"?><propfind xmlns="DAV:"><prop><resourcetype/></prop></propfind>'


def find_event(server, uid, user=None, password=None):
    return calendar(server, user, password).event_by_uid(uid)


def save_own_event(server, uid, day, summary, user=None, password=None):
    """A user's own event, written by another client."""
    text = ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Parish office//Hand-made//EN\r\n"
            f"BEGIN:VEVENT\r\nUID:{uid}\r\nDTSTAMP:20261201T090000Z\r\nDTSTART;VALUE=DATE:{day}\r\n"
            f"SUMMARY:{summary}\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
    return calendar(server, user, password).save_event(text)


def plain_request(server, method, path, body=None, headers=None, user=None, password=None):
    """One HTTP request with Python's own client; returns (status, body)."""
    if server.scheme == "https":
        connection = http.client.HTTPSConnection("127.0.0.1", server.port, timeout=30,
                                                 context=ssl.create_default_context(cafile=server.ca_file))
    else:
        connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=30)
    headers = dict(headers or {})
    if user:
        headers["Authorization"] = "Basic " + base64.b64encode(f"{user}:{password}".encode()).decode()
    try:
        connection.request(method, path, body=body, headers=headers)
        answer = connection.getresponse()
        return answer.status, answer.read()
    finally:
        connection.close()
