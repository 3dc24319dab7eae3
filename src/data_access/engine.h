#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "common/text.h"
#include "data_access/table_description.h"
#include "data_access/value.h"

namespace dadarivo::db {

class ConnectionString;

// The rows a query delivered, all fetched.
struct QueryResult {
  std::vector<Text> columns;
  std::vector<std::vector<Value>> rows;
};

// One open database behind a Connection. An engine takes the program's
// statements in the Access dialect and gives them their meaning, answering
// "SELECT @@IDENTITY" with the last autonumber it inserted; every failure is
// thrown as errors::ProgramError.
class EngineSession {
 public:
  virtual ~EngineSession() = default;

  // A statement that returns no rows (rows it does return are dropped).
  virtual void execute(TextView statement) = 0;
  virtual QueryResult query(TextView statement) = 0;

  // Nested transactions: level 0 is none; each begin adds a level that its
  // commit keeps and its rollback undoes. If the engine had to give up the
  // whole transaction by itself, the level is back at 0.
  virtual void beginTransaction() = 0;
  virtual void commitTransaction() = 0;
  virtual void rollbackTransaction() = 0;
  virtual int transactionLevel() const = 0;

  // A table's columns with what they hold, or nothing when there is no such
  // table or view.
  virtual std::optional<TableDescription> describeTable(TextView table) = 0;

  // Rolls back an unfinished transaction and closes; the session is unusable
  // afterwards, even when the close failed.
  virtual void close() = 0;
};

// A database engine that serves some ODBC driver names. The connection
// string's Dbq names the database file.
class Engine {
 public:
  virtual ~Engine() = default;
  virtual bool servesDriver(TextView driverName) const = 0;
  // Opens an existing database. Fails clearly when the file is missing, is
  // no database of this engine, cannot be written or is locked by another
  // program.
  virtual std::unique_ptr<EngineSession> open(const ConnectionString& settings) const = 0;
  // Makes a new, empty database file; an existing file is refused.
  virtual void create(const ConnectionString& settings) const = 0;
};

// The engines a connection chooses from, by the connection string's Driver.
// The program installs the engines it is built with before it connects; an
// engine must outlive every connection.
void InstallEngine(const Engine& engine);

// Picks the engine for the connection string's Driver and opens a session.
std::unique_ptr<EngineSession> OpenEngineSession(const ConnectionString& settings);

// Picks the engine for the connection string's Driver and creates an empty
// database (as ADOX's Catalog.Create does).
void CreateDatabase(const Text& connectionString);

}  // namespace dadarivo::db
