#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/text.h"
#include "sqlite_engine/access_tokens.h"
#include "sqlite_engine/column_type.h"
#include "sqlite_engine/translated_statement.h"

namespace dadarivo::db {

// What the translation does with one literal of a statement: a quoted text,
// a #date#, a number or @@IDENTITY.
enum class LiteralUse {
  Bind,                // a parameter: the text, the stored date, the identity
  BindSmallInteger,    // a number after a comparison: a parameter when it is
                       // a whole number of at most 18 digits, else written
  Write,               // written into the SQL text
  Convert,             // converted to its column's type, then a parameter
};

// The tokens a plan has a step for, in the statement's order.
inline bool isLiteral(TokenKind kind) {
  return kind == TokenKind::Text || kind == TokenKind::Date || kind == TokenKind::Number ||
         kind == TokenKind::Identity;
}

struct LiteralStep {
  LiteralUse use = LiteralUse::Write;
  // Convert: the column, and whether a "-" stood before the number.
  ColumnType columnType;
  Text columnName;
  bool negative = false;
};

// All of a statement's translation that does not depend on its literals'
// values, made once per shape (see TokenizedStatement) and applied to each
// statement of that shape.
struct TranslationPlan {
  StatementKind kind = StatementKind::Other;
  bool isIdentityQuery = false;
  bool insertsAutonumber = false;
  // One step for each literal, in the statement's order.
  std::vector<LiteralStep> literals;
  // The SQL text around the literals: one piece more than there are
  // literals, literal i going between piece i and piece i + 1.
  std::vector<std::string> sqlPieces;
  // The whole text, when every literal becomes a parameter; else null.
  std::shared_ptr<const std::string> sharedSql;
};

// Gives the plan its shared SQL text when no literal is ever written into
// the text.
void shareFixedSql(TranslationPlan& plan);

// Checks the statement's dates, converts its literals as the plan says and
// puts the SQL text together in `result`, reusing its storage. Throws the
// errors of an invalid date literal and of a literal that does not convert
// to its column's type.
void applyTranslationPlan(const TranslationPlan& plan, const TokenizedStatement& statement, std::int64_t identity,
                          TranslatedStatement& result);

// The plans of one connection, by shape. Plans name columns and their
// types, so they are cleared whenever the connection's schema is read
// again.
class TranslationPlanCache {
 public:
  // nullptr when there is none for the shape.
  const TranslationPlan* find(const Text& shape) const;
  void add(Text shape, TranslationPlan plan);
  void clear() { plans_.clear(); }

 private:
  // Shapes are long and alike at their start: compared as bytes, which is
  // faster than unit by unit.
  struct SameShape {
    bool operator()(const Text& left, const Text& right) const {
      return left.size() == right.size() && std::memcmp(left.data(), right.data(), left.size() * sizeof(char16_t)) == 0;
    }
  };

  // Far more shapes than any program uses; past it the cache starts again
  // rather than grow without end.
  static constexpr std::size_t kCapacity = 256;
  std::unordered_map<Text, TranslationPlan, std::hash<Text>, SameShape> plans_;
};

}  // namespace dadarivo::db
