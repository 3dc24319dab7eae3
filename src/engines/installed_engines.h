#pragma once

namespace dadarivo::engines {

// Makes the engines this build has available to connections: on Linux the
// embedded SQLite engine for the Access driver's names and ODBC for every
// other driver; on Windows ODBC for all. Every program calls it before it
// connects (the program, its window module and the test programs each have
// their own copy of the data-access layer, so each calls it for its own).
void InstallEngines();

}  // namespace dadarivo::engines
