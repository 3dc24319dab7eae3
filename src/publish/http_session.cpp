#include "publish/http_session.h"

#include <cctype>
#include <utility>

#include "errors/error_numbers.h"
#include "platform/program_info.h"

namespace dadarivo::publish {
namespace {

// A server that takes longer than this to accept the connection is taken
// as unreachable; one that sends nothing for kStallSeconds as gone.
constexpr long kConnectSeconds = 20;
constexpr long kStallSeconds = 60;

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* response) {
  static_cast<HttpResponse*>(response)->body.append(data, size * count);
  return size * count;
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return std::string(text);
}

bool StartsWithNoCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(start[i]))) {
      return false;
    }
  }
  return true;
}

// Each header line of the answer; a new status line (after a 401 that
// asked for the login, say) starts the answer over.
std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* target) {
  auto& response = *static_cast<HttpResponse*>(target);
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    response.reason.clear();
    response.contentType.clear();
    response.body.clear();
    const std::size_t code = line.find(' ');
    const std::size_t reason = code == std::string_view::npos ? code : line.find(' ', code + 1);
    if (reason != std::string_view::npos) response.reason = Trimmed(line.substr(reason + 1));
  } else if (StartsWithNoCase(line, "content-type:")) {
    response.contentType = Trimmed(line.substr(13));
  }
  return size * count;
}

void Set(CURL* curl, CURLoption option, auto value) {
  if (curl_easy_setopt(curl, option, value) != CURLE_OK) {
    throw TransportFailure(errors::number::kInternalError,
                           u"The HTTP library refused a setting (" + DecimalText(static_cast<int>(option)) + u").");
  }
}

}  // namespace

std::string HttpResponse::statusText() const { return std::to_string(status) + (reason.empty() ? "" : " " + reason); }

HttpSession::HttpSession(SessionSettings settings) : settings_(std::move(settings)), curl_(curl_easy_init()) {
  if (!global_.ok() || !curl_) {
    throw TransportFailure(errors::number::kOutOfMemory, u"The HTTP library could not be started.");
  }
}

HttpResponse HttpSession::send(const std::string& method, const std::string& url,
                               const std::vector<std::string>& headers, std::string_view body,
                               std::string_view contentType) {
  CURL* curl = curl_.get();
  // Each request starts from no settings; the connection stays open.
  curl_easy_reset(curl);
  HttpResponse response;
  char failure[CURL_ERROR_SIZE] = {};
  Set(curl, CURLOPT_ERRORBUFFER, failure);
  Set(curl, CURLOPT_URL, url.c_str());
  Set(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  Set(curl, CURLOPT_NOSIGNAL, 1L);
  Set(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  Set(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  Set(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  Set(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  Set(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings_.caFile.empty()) {
    Set(curl, CURLOPT_CAINFO, settings_.caFile.c_str());
    Set(curl, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
  }
  const std::string agent = ToUtf8(program_info::kExecutableName) + "/" + ToUtf8(program_info::kVersion);
  Set(curl, CURLOPT_USERAGENT, agent.c_str());
  if (!settings_.user.empty()) {
    Set(curl, CURLOPT_HTTPAUTH, authentication_);
    Set(curl, CURLOPT_USERNAME, settings_.user.c_str());
    Set(curl, CURLOPT_PASSWORD, settings_.password ? settings_.password->c_str() : "");
  }
  Set(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
  if (!body.empty() || method == "PUT") {
    Set(curl, CURLOPT_POSTFIELDS, body.data());
    Set(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  }
  CurlList list;
  const auto append = [&list](const std::string& header) {
    curl_slist* longer = curl_slist_append(list.get(), header.c_str());
    if (!longer) throw TransportFailure(errors::number::kOutOfMemory, u"Out of memory");
    static_cast<void>(list.release());
    list.reset(longer);
  };
  for (const std::string& header : headers) append(header);
  // No "Expect: 100-continue" wait before a body.
  append("Expect:");
  if (!contentType.empty()) append("Content-Type: " + std::string(contentType));
  Set(curl, CURLOPT_HTTPHEADER, list.get());
  Set(curl, CURLOPT_WRITEFUNCTION, AppendBody);
  Set(curl, CURLOPT_WRITEDATA, &response);
  Set(curl, CURLOPT_HEADERFUNCTION, ReadHeader);
  Set(curl, CURLOPT_HEADERDATA, &response);

  const CURLcode code = curl_easy_perform(curl);
  if (code != CURLE_OK) {
    std::string reason = failure[0] != '\0' ? failure : curl_easy_strerror(code);
    if (code == CURLE_PEER_FAILED_VERIFICATION) {
      reason += " (the server's certificate is not signed by an authority trusted here; --ca-file names another)";
    }
    // A server that took the request and then went away, or one that never took it.
    const bool lost =
        code == CURLE_GOT_NOTHING || code == CURLE_SEND_ERROR || code == CURLE_RECV_ERROR || code == CURLE_PARTIAL_FILE;
    throw TransportFailure(errors::number::kDeviceIoError,
                           FromUtf8((lost ? "The connection to the calendar server was lost at "
                                          : "The calendar server cannot be reached at ") +
                                    url + ": " + reason + "."));
  }
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  // Once the server has said which scheme it takes, later requests use that
  // one at once instead of asking again each time.
  long offered = 0;
  if (response.status != 401 && curl_easy_getinfo(curl, CURLINFO_HTTPAUTH_AVAIL, &offered) == CURLE_OK) {
    const auto schemes = static_cast<unsigned long>(offered);
    if ((schemes & CURLAUTH_DIGEST) != 0) {
      authentication_ = CURLAUTH_DIGEST;
    } else if ((schemes & CURLAUTH_BASIC) != 0) {
      authentication_ = CURLAUTH_BASIC;
    }
  }
  return response;
}

}  // namespace dadarivo::publish
