#pragma once

#include <vector>

#include "app/server_url.h"
#include "publish/http_session.h"
#include "publish/multistatus.h"

namespace dadarivo::publish {

// Reaches the calendar collection at `server`, creates it when it is not
// there (named for the church years `first` to `last`, with their
// description and colour), and reads every event resource in it with its
// ETag and calendar data. An existing calendar's own properties are never
// changed. Throws errors::ProgramError in plain words, TransportFailure
// when the server cannot be reached, before anything is written when the
// collection is no calendar or the login is refused. `user` only names the
// login in reports.
std::vector<DavResource> OpenCollection(HttpSession& session, const app::ServerUrl& server, const std::string& user,
                                        int first, int last);

// Throws TransportFailure for a 401 or 403 answer: the login was refused, or
// may not reach or write `url`, and no other request would fare better, so
// the run stops with one report.
void CheckLoginTaken(const HttpResponse& response, const std::string& url, const std::string& user);

}  // namespace dadarivo::publish
