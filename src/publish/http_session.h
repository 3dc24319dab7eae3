#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors/program_error.h"
#include "publish/curl_handles.h"

namespace dadarivo::publish {

struct HttpResponse {
  long status = 0;
  std::string reason;  // of the status line: "Not Found"
  std::string contentType;
  std::string body;

  // "404 Not Found", for reports.
  std::string statusText() const;
};

// The server could not be reached, stopped answering, or refuses the login:
// the run cannot go on (every other request would fail the same way).
class TransportFailure : public errors::ProgramError {
  using ProgramError::ProgramError;
};

// What a session logs in with and whom it trusts.
struct SessionSettings {
  std::string user;                     // empty: no login
  std::optional<std::string> password;  // never shown anywhere
  std::string caFile;                   // empty: the system's certificate authorities
};

// HTTP and HTTPS requests to one server over one libcurl handle, so the
// connection is kept between them. Basic or Digest, as the server offers;
// certificates always verified; a connection that cannot be made or stalls
// ends in TransportFailure instead of waiting for ever. Redirects are not
// followed: the login is never sent anywhere else.
class HttpSession {
 public:
  explicit HttpSession(SessionSettings settings);

  // `method` to `url` with the extra `headers` ("If-Match: ...") and `body`
  // (sent with `contentType` when not empty). Throws TransportFailure when no
  // answer came.
  HttpResponse send(const std::string& method, const std::string& url, const std::vector<std::string>& headers = {},
                    std::string_view body = {}, std::string_view contentType = {});

 private:
  CurlGlobal global_;
  SessionSettings settings_;
  CurlEasy curl_;
  // Basic or Digest, whichever the server offers, until it has said which.
  unsigned long authentication_ = CURLAUTH_BASIC | CURLAUTH_DIGEST;
};

}  // namespace dadarivo::publish
