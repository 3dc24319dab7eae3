/*
 * Turns a WebDAV multistatus answer into DavResource records with libxml2. ParseMultistatus parses
 * the whole text into a document whose parser and tree are freed by unique_ptr deleters. It checks
 * that the root is DAV:multistatus and hands each DAV:response child to ReadResponse. ReadResponse
 * takes the href and the response's own status, then reads properties only from propstat blocks
 * whose status is 2xx. Elements are matched by namespace URI and local name, so any prefix the
 * server picks works.
 */
#include "publish/multistatus.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <limits>
#include <memory>

namespace dadarivo::publish {
namespace {

// Compared with node->ns->href, the namespace URI, never with the prefix written in the answer.
constexpr char kDav[] = "DAV:";
constexpr char kCalDav[] = "urn:ietf:params:xml:ns:caldav";

// Deleters for unique_ptr, so each libxml object is freed on every way out, including a thrown
// MalformedAnswer.
struct FreeParser {
  void operator()(xmlParserCtxt* context) const noexcept { xmlFreeParserCtxt(context); }
};
struct FreeDocument {
  void operator()(xmlDoc* document) const noexcept { xmlFreeDoc(document); }
};
struct FreeXmlText {
  void operator()(xmlChar* text) const noexcept { xmlFree(text); }
};

// An element without a namespace never matches, even when its local name is right.
bool Is(const xmlNode* node, const char* space, const char* name) {
  return node->type == XML_ELEMENT_NODE && node->ns != nullptr &&
         xmlStrEqual(node->ns->href, reinterpret_cast<const xmlChar*>(space)) &&
         xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(name));
}

// Looks only at direct children and returns the first match, so a repeated element after it is
// ignored.
const xmlNode* Child(const xmlNode* parent, const char* space, const char* name) {
  for (const xmlNode* child = parent->children; child != nullptr; child = child->next) {
    if (Is(child, space, name)) return child;
  }
  return nullptr;
}

// The text of the node and all its descendants; an empty string when libxml gives none.
std::string Content(const xmlNode* node) {
  const std::unique_ptr<xmlChar, FreeXmlText> text(xmlNodeGetContent(node));
  return text ? reinterpret_cast<const char*>(text.get()) : "";
}

// Strips only ASCII space, tab, CR and LF, and only at the ends: an ETag like "\n \"a1\"\n"
// becomes "\"a1\"", its quotes kept.
std::string Trimmed(std::string text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && blank(text[start])) ++start;
  return text.substr(start);
}

// "HTTP/1.1 404 Not Found" -> 404; 0 when it is no status line.
int StatusCode(const std::string& line) {
  // The code must be exactly three characters right after the first space: "HTTP/1.1 404 Not
  // Found" gives 404, while "HTTP/1.1 4040" ends at start+4 and gives 0.
  const std::size_t space = line.find(' ');
  if (space == std::string::npos) return 0;
  int code = 0;
  const char* start = line.data() + space + 1;
  const auto [end, error] = std::from_chars(start, line.data() + line.size(), code);
  return error == std::errc() && end == start + 3 ? code : 0;
}

// A property missing from this prop leaves its field untouched, so a later 2xx propstat can still
// set it, and one that repeats a property overwrites it.
void ReadProperties(const xmlNode* prop, DavResource& resource) {
  if (const xmlNode* type = Child(prop, kDav, "resourcetype")) {
    resource.isCalendar = Child(type, kCalDav, "calendar") != nullptr;
  }
  if (const xmlNode* etag = Child(prop, kDav, "getetag")) resource.etag = Trimmed(Content(etag));
  if (const xmlNode* data = Child(prop, kCalDav, "calendar-data")) resource.calendarData = Content(data);
}

DavResource ReadResponse(const xmlNode* response) {
  DavResource resource;
  const xmlNode* href = Child(response, kDav, "href");
  if (href == nullptr) throw MalformedAnswer("a DAV:response names no DAV:href");
  resource.href = Trimmed(Content(href));
  // Stays 0 when the response has no status of its own.
  if (const xmlNode* status = Child(response, kDav, "status")) resource.status = StatusCode(Trimmed(Content(status)));
  for (const xmlNode* child = response->children; child != nullptr; child = child->next) {
    if (!Is(child, kDav, "propstat")) continue;
    const xmlNode* status = Child(child, kDav, "status");
    const xmlNode* prop = Child(child, kDav, "prop");
    // One incomplete propstat makes the whole answer malformed, not just this response.
    if (status == nullptr || prop == nullptr) throw MalformedAnswer("a DAV:propstat lacks its DAV:status or DAV:prop");
    const int code = StatusCode(Trimmed(Content(status)));
    // A 404 propstat lists properties the server lacks; skipping it keeps them unset rather than
    // empty.
    if (code >= 200 && code < 300) ReadProperties(prop, resource);
  }
  return resource;
}

}  // namespace

std::vector<DavResource> ParseMultistatus(std::string_view xml) {
  // xmlCtxtReadMemory takes the length as int, so a longer text could not be passed without
  // overflow.
  if (xml.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw MalformedAnswer("it is larger than 2 GiB");
  }
  const std::unique_ptr<xmlParserCtxt, FreeParser> parser(xmlNewParserCtxt());
  // A null context can only be reported as lack of memory.
  if (!parser) throw std::bad_alloc();
  // Errors are taken from the parser, not printed; no network, no entities
  // substituted, no DTD loaded.
  const std::unique_ptr<xmlDoc, FreeDocument> document(
      xmlCtxtReadMemory(parser.get(), xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!document) {
    const xmlError* error = xmlCtxtGetLastError(parser.get());
    // The message is trimmed of the line end it may carry so the reason stays on one line.
    std::string why = error != nullptr && error->message != nullptr ? Trimmed(error->message) : "not XML";
    if (error != nullptr) why += " (line " + std::to_string(error->line) + ")";
    throw MalformedAnswer("it is not well-formed XML: " + why);
  }
  const xmlNode* root = xmlDocGetRootElement(document.get());
  // An empty document has no root element.
  if (root == nullptr || !Is(root, kDav, "multistatus")) throw MalformedAnswer("it is no DAV:multistatus");
  std::vector<DavResource> resources;
  // Text, comments and any other element between the responses are skipped; order is kept.
  for (const xmlNode* child = root->children; child != nullptr; child = child->next) {
    if (Is(child, kDav, "response")) resources.push_back(ReadResponse(child));
  }
  return resources;
}

}  // namespace dadarivo::publish
