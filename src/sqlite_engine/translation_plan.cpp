#include "sqlite_engine/translation_plan.h"

#include <algorithm>
#include <optional>

#include "data_access/date_time_text.h"
#include "data_access/access_errors.h"

namespace dadarivo::db {
namespace {

std::optional<std::int64_t> smallInteger(TextView number) {
  if (number.empty() || number.size() > 18) return std::nullopt;
  std::int64_t value = 0;
  for (char16_t unit : number) {
    if (unit < u'0' || unit > u'9') return std::nullopt;
    value = value * 10 + (unit - u'0');
  }
  return value;
}

void appendQuoted(std::string& sql, std::string_view utf8) {
  sql += '\'';
  for (char c : utf8) {
    sql += c;
    if (c == '\'') sql += '\'';
  }
  sql += '\'';
}

void bindParameter(TranslatedStatement& result, SqlValue value) {
  result.sql += '?';
  result.parameters.push_back(std::move(value));
}

DateTime checkedDate(const Token& date) {
  const std::optional<DateTime> value = parseWrittenDateTime(date.text);
  if (!value) throw failure::syntaxError(u"#" + Text(date.text) + u"# is not a valid date.");
  return *value;
}

SqlValue converted(const Token& token, const LiteralStep& step) {
  switch (token.kind) {
    case TokenKind::Text:
      return convertLiteral(Literal{Literal::Kind::Text, token.text, std::nullopt}, step.columnType, step.columnName);
    case TokenKind::Date:
      return convertLiteral(Literal{Literal::Kind::Date, token.text, checkedDate(token)}, step.columnType,
                            step.columnName);
    default: {
      const Text number = step.negative ? u"-" + Text(token.text) : Text(token.text);
      return convertLiteral(Literal{Literal::Kind::Number, number, std::nullopt}, step.columnType, step.columnName);
    }
  }
}

void appendLiteral(TranslatedStatement& result, const Token& token, const LiteralStep& step, std::int64_t identity) {
  if (step.use == LiteralUse::Convert) return bindParameter(result, converted(token, step));
  if (step.use == LiteralUse::BindSmallInteger) {
    if (const auto value = smallInteger(token.text)) return bindParameter(result, *value);
    return appendUtf8(result.sql, token.text);
  }
  const bool write = step.use == LiteralUse::Write;
  switch (token.kind) {
    case TokenKind::Text:
      if (write) return appendQuoted(result.sql, toUtf8(token.text));
      return bindParameter(result, toUtf8(token.text));
    case TokenKind::Date: {
      std::string stored = storedDateTimeText(checkedDate(token));
      if (write) return appendQuoted(result.sql, stored);
      return bindParameter(result, std::move(stored));
    }
    case TokenKind::Identity:
      if (write) {
        result.sql += std::to_string(identity);
        return;
      }
      return bindParameter(result, identity);
    default:
      return appendUtf8(result.sql, token.text);
  }
}

}  // namespace

void applyTranslationPlan(const TranslationPlan& plan, const TokenizedStatement& statement, std::int64_t identity,
                          TranslatedStatement& result) {
  // Every date is checked before any literal is converted. Without a
  // conversion, nothing before a date can fail: each date is then checked
  // where it is used, and parsed only once.
  const bool converts = std::any_of(plan.literals.begin(), plan.literals.end(),
                                    [](const LiteralStep& step) { return step.use == LiteralUse::Convert; });
  if (converts) {
    for (const Token& token : statement.tokens) {
      if (token.kind == TokenKind::Date) checkedDate(token);
    }
  }

  result.kind = plan.kind;
  result.isIdentityQuery = plan.isIdentityQuery;
  result.insertsAutonumber = plan.insertsAutonumber;
  result.parameters.clear();
  result.parameters.reserve(plan.literals.size());
  result.sql.clear();
  result.shared = plan.sharedSql;
  if (result.shared) {
    // Only the parameters: the text is the plan's. appendLiteral writes a
    // "?" for each, into the unused `sql`.
    std::size_t literal = 0;
    for (const Token& token : statement.tokens) {
      if (isLiteral(token.kind)) appendLiteral(result, token, plan.literals[literal++], identity);
    }
    return;
  }

  std::size_t size = 0;
  for (const std::string& piece : plan.sqlPieces) size += piece.size() + 1;
  result.sql.reserve(size);
  result.sql += plan.sqlPieces.front();
  std::size_t literal = 0;
  for (const Token& token : statement.tokens) {
    if (!isLiteral(token.kind)) continue;
    appendLiteral(result, token, plan.literals[literal], identity);
    result.sql += plan.sqlPieces[++literal];
  }
}

void shareFixedSql(TranslationPlan& plan) {
  // Bind and Convert always make a parameter (a number is never a plain
  // Bind); a small integer may be written, so its plan keeps no text.
  for (const LiteralStep& step : plan.literals) {
    if (step.use != LiteralUse::Bind && step.use != LiteralUse::Convert) return;
  }
  auto shared = std::make_shared<std::string>(plan.sqlPieces.front());
  for (std::size_t piece = 1; piece < plan.sqlPieces.size(); ++piece) {
    *shared += '?';
    *shared += plan.sqlPieces[piece];
  }
  plan.sharedSql = std::move(shared);
}

const TranslationPlan* TranslationPlanCache::find(const Text& shape) const {
  const auto found = plans_.find(shape);
  return found == plans_.end() ? nullptr : &found->second;
}

void TranslationPlanCache::add(Text shape, TranslationPlan plan) {
  if (plans_.size() >= kCapacity) plans_.clear();
  plans_.insert_or_assign(std::move(shape), std::move(plan));
}

}  // namespace dadarivo::db
