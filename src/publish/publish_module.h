#pragma once

namespace dadarivo::publish {

// The one function the publishing module exports (under kPublishFunction):
// runs --publish with the program's own arguments (it parses them itself, so
// no object of the program crosses into the module) and returns the exit
// status.
using PublishFunction = int(int argc, char** argv);
inline constexpr char kPublishFunction[] = "dadarivo11_publish";

}  // namespace dadarivo::publish
