#include "access_translation/access_dialect.h"

#include <optional>

#include "access_translation/access_tokens.h"
#include "data_access/ascii_case.h"
#include "data_access/date_time_text.h"
#include "data_access/access_errors.h"

namespace dadarivo::db {

const ColumnInfo* TableInfo::findColumn(TextView columnName) const {
  for (const ColumnInfo& column : columns) {
    if (EqualsIgnoringCase(column.name, columnName)) return &column;
  }
  return nullptr;
}

TableDescription TableInfo::description() const {
  TableDescription described;
  described.isView = isView;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    described.columns.push_back(
        {columns[i].name, columns[i].declaredType, columns[i].type.kind, autonumberColumn == i});
  }
  return described;
}

namespace {

bool isWord(const Token& token, TextView word) {
  return token.kind == TokenKind::Word && EqualsIgnoringCase(token.text, word);
}

bool isSymbol(const Token& token, TextView symbol) { return token.kind == TokenKind::Symbol && token.text == symbol; }

bool isName(const Token& token) { return token.kind == TokenKind::Word || token.kind == TokenKind::BracketName; }

// [Name] names the table or column Name.
Text plainName(const Token& token) {
  if (token.kind == TokenKind::BracketName) return token.text.substr(1, token.text.size() - 2);
  return token.text;
}

bool isEquals(const Token& token) { return isSymbol(token, u"=") || isSymbol(token, u"=="); }

bool isComparison(const Token& token) {
  if (token.kind != TokenKind::Symbol) return false;
  for (TextView symbol : {u"=", u"==", u"<>", u"!=", u"<", u">", u"<=", u">="}) {
    if (token.text == symbol) return true;
  }
  return false;
}

StatementKind kindOf(const Token& first) {
  if (isWord(first, u"SELECT")) return StatementKind::Select;
  if (isWord(first, u"INSERT")) return StatementKind::Insert;
  if (isWord(first, u"UPDATE")) return StatementKind::Update;
  if (isWord(first, u"DELETE")) return StatementKind::Delete;
  if (isWord(first, u"CREATE") || isWord(first, u"DROP") || isWord(first, u"ALTER")) {
    return StatementKind::Definition;
  }
  return StatementKind::Other;
}

Text quotedSql(TextView text) {
  Text quoted = u"'";
  for (char16_t unit : text) {
    quoted += unit;
    if (unit == u'\'') quoted += u'\'';
  }
  return quoted + u"'";
}

std::optional<std::int64_t> smallInteger(TextView number) {
  if (number.empty() || number.size() > 18) return std::nullopt;
  std::int64_t value = 0;
  for (char16_t unit : number) {
    if (unit < u'0' || unit > u'9') return std::nullopt;
    value = value * 10 + (unit - u'0');
  }
  return value;
}

// How a #date# compared with = is given to SQLite.
enum class DateMatch {
  Plain,          // = ?
  DayOrMidnight,  // BETWEEN ? AND ?: the day, and the day at midnight
  Collated,       // = ? COLLATE ACCESSDATE
};

bool isMidnightOrDay(const DateTime& value) {
  return value.hasDate && (!value.hasTime || (value.hour == 0 && value.minute == 0 && value.second == 0));
}

class Translator {
 public:
  Translator(TextView statement, SchemaLookup& schema, std::int64_t identity)
      : tokens_(TokenizeAccessSql(statement)), schema_(schema), identity_(identity) {}

  TranslatedStatement run() {
    while (!tokens_.empty() && isSymbol(tokens_.back(), u";")) tokens_.pop_back();
    if (tokens_.empty()) throw failure::SyntaxError(u"the statement is empty.");
    for (const Token& token : tokens_) {
      if (isSymbol(token, u";")) throw failure::SyntaxError(u"characters found after the end of the statement.");
    }
    for (TextView control : {u"BEGIN", u"COMMIT", u"END", u"ROLLBACK", u"SAVEPOINT", u"RELEASE"}) {
      // The connection keeps count of its transactions; they go through it.
      if (isWord(tokens_.front(), control)) {
        throw failure::SyntaxError(u"transactions are begun and ended through the connection, not with " +
                                   AsciiUppercase(tokens_.front().text) + u".");
      }
    }
    converted_.resize(tokens_.size());
    dropped_.resize(tokens_.size());
    dates_.resize(tokens_.size());
    dateMatches_.assign(tokens_.size(), DateMatch::Plain);
    checkDates();

    result_.kind = kindOf(tokens_.front());
    result_.isIdentityQuery =
        tokens_.size() == 2 && isWord(tokens_[0], u"SELECT") && tokens_[1].kind == TokenKind::Identity;
    if (result_.kind == StatementKind::Insert) convertInsertValues();
    if (result_.kind == StatementKind::Update) convertUpdateAssignments();
    matchDateComparisons();
    emit();
    return std::move(result_);
  }

 private:
  void checkDates() {
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
      if (tokens_[i].kind != TokenKind::Date) continue;
      dates_[i] = ParseWrittenDateTime(tokens_[i].text);
      if (!dates_[i]) throw failure::SyntaxError(u"#" + tokens_[i].text + u"# is not a valid date.");
    }
  }

  const TableInfo& tableNamedAt(std::size_t at) {
    if (at >= tokens_.size() || !isName(tokens_[at])) throw failure::SyntaxError(u"a table name is missing.");
    const Text name = plainName(tokens_[at]);
    const TableInfo* table = schema_.findTable(name);
    if (!table) throw failure::SyntaxError(u"the table '" + name + u"' does not exist.");
    return *table;
  }

  const ColumnInfo& columnOf(const TableInfo& table, const Token& token) {
    const Text name = plainName(token);
    const ColumnInfo* column = table.findColumn(name);
    if (!column) throw failure::SyntaxError(u"the table '" + table.name + u"' has no column '" + name + u"'.");
    return *column;
  }

  // The end of the value or list item starting at `at`: the first ",", ")"
  // or `stopWord` outside parentheses.
  std::size_t itemEnd(std::size_t at, TextView stopWord = TextView()) const {
    int depth = 0;
    for (; at < tokens_.size(); ++at) {
      const Token& token = tokens_[at];
      if (isSymbol(token, u"(")) {
        ++depth;
      } else if (isSymbol(token, u")")) {
        if (depth == 0) break;
        --depth;
      } else if (depth == 0 && (isSymbol(token, u",") || (!stopWord.empty() && isWord(token, stopWord)))) {
        break;
      }
    }
    return at;
  }

  // INSERT INTO table [(columns)] VALUES (values)[, (values)...]
  void convertInsertValues() {
    std::size_t at = 1;
    while (at < tokens_.size() && at <= 3 && !isWord(tokens_[at], u"INTO")) ++at;
    if (at >= tokens_.size() || !isWord(tokens_[at], u"INTO")) throw failure::SyntaxError(u"INSERT needs INTO.");
    const TableInfo& table = tableNamedAt(++at);
    result_.insertsAutonumber = table.hasAutonumber();
    ++at;

    std::vector<const ColumnInfo*> columns;
    if (at < tokens_.size() && isSymbol(tokens_[at], u"(")) {
      ++at;
      while (at < tokens_.size() && !isSymbol(tokens_[at], u")")) {
        if (isName(tokens_[at])) columns.push_back(&columnOf(table, tokens_[at]));
        ++at;
      }
      ++at;
    } else {
      for (const ColumnInfo& column : table.columns) columns.push_back(&column);
    }

    if (at >= tokens_.size() || !isWord(tokens_[at], u"VALUES")) return;  // INSERT ... SELECT
    result_.insertsRowInto = table.name;
    ++at;
    while (at < tokens_.size() && isSymbol(tokens_[at], u"(")) {
      ++at;
      for (std::size_t index = 0; at < tokens_.size(); ++index) {
        const std::size_t end = itemEnd(at);
        if (index < columns.size()) convertItem(at, end, *columns[index]);
        at = end;
        if (at >= tokens_.size() || isSymbol(tokens_[at], u")")) break;
        ++at;  // the ","
      }
      ++at;  // the ")"
      if (at < tokens_.size() && isSymbol(tokens_[at], u",")) ++at;
    }
  }

  // UPDATE table SET column = value, ... [WHERE ...]
  void convertUpdateAssignments() {
    const TableInfo& table = tableNamedAt(1);
    if (tokens_.size() < 3 || !isWord(tokens_[2], u"SET")) return;
    std::size_t at = 3;
    while (at < tokens_.size()) {
      std::size_t equals = at;
      while (equals < tokens_.size() && !isSymbol(tokens_[equals], u"=")) ++equals;
      if (equals == at || equals >= tokens_.size()) return;  // SQLite reports the broken assignment
      if (!isName(tokens_[equals - 1])) return;
      const ColumnInfo& column = columnOf(table, tokens_[equals - 1]);
      const std::size_t end = itemEnd(equals + 1, u"WHERE");
      convertItem(equals + 1, end, column);
      at = end;
      if (at >= tokens_.size() || !isSymbol(tokens_[at], u",")) return;
      ++at;
    }
  }

  // A value that is one literal (a number possibly signed) is converted to
  // the column's type; any other expression is left to SQLite.
  void convertItem(std::size_t begin, std::size_t end, const ColumnInfo& column) {
    std::size_t at = begin;
    Text sign;
    if (end - begin == 2 && (isSymbol(tokens_[begin], u"-") || isSymbol(tokens_[begin], u"+")) &&
        tokens_[begin + 1].kind == TokenKind::Number) {
      sign = tokens_[begin].text;
      dropped_[begin] = true;
      ++at;
    } else if (end - begin != 1) {
      return;
    }
    const Token& token = tokens_[at];
    const Text number = (sign == u"-" ? sign : Text()) + token.text;
    Literal literal;
    switch (token.kind) {
      case TokenKind::Text:
        literal = Literal{Literal::Kind::Text, token.text, std::nullopt};
        break;
      case TokenKind::Number:
        literal = Literal{Literal::Kind::Number, number, std::nullopt};
        break;
      case TokenKind::Date:
        literal = Literal{Literal::Kind::Date, token.text, dates_[at]};
        break;
      default:
        return;
    }
    converted_[at] = ConvertLiteral(literal, column.type, column.name);
  }

  // The one table a query, update or delete works on; nullptr when there
  // are several or none.
  const TableInfo* singleTable() {
    std::size_t at = 0;
    if (result_.kind == StatementKind::Update) {
      at = 1;
    } else if (result_.kind == StatementKind::Select || result_.kind == StatementKind::Delete) {
      while (at < tokens_.size() && !isWord(tokens_[at], u"FROM")) ++at;
      ++at;
    } else {
      return nullptr;
    }
    if (at >= tokens_.size() || !isName(tokens_[at])) return nullptr;
    const std::size_t next = at + 1;
    const bool alone = next == tokens_.size() || isWord(tokens_[next], u"WHERE") || isWord(tokens_[next], u"SET") ||
                       isWord(tokens_[next], u"ORDER");
    return alone ? schema_.findTable(plainName(tokens_[at])) : nullptr;
  }

  // The column named just before the "=" at `equals`, as in
  // "(((Dates.DateKey)=#1/1/2011#))"; nullptr when it is no plain column of
  // `table`.
  const ColumnInfo* comparedColumn(const TableInfo* table, std::size_t equals) const {
    if (!table) return nullptr;
    std::size_t at = equals;
    while (at > 0 && isSymbol(tokens_[at - 1], u")")) --at;
    if (at == 0 || !isName(tokens_[at - 1])) return nullptr;
    const Token& column = tokens_[at - 1];
    if (at >= 3 && isSymbol(tokens_[at - 2], u".")) {
      if (!isName(tokens_[at - 3]) || !EqualsIgnoringCase(plainName(tokens_[at - 3]), table->name)) return nullptr;
    }
    return table->findColumn(plainName(column));
  }

  void matchDateComparisons() {
    const TableInfo* table = nullptr;
    bool tableLooked = false;
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
      if (tokens_[i].kind != TokenKind::Date || converted_[i]) continue;
      const bool after = i > 0 && isEquals(tokens_[i - 1]);
      const bool before = i + 1 < tokens_.size() && isEquals(tokens_[i + 1]);
      if (!after && !before) continue;
      if (!tableLooked) {
        table = singleTable();
        tableLooked = true;
      }
      const ColumnInfo* column = after ? comparedColumn(table, i - 1) : nullptr;
      if (column && column->type.kind == ColumnKind::DateTime) {
        // Index-friendly: a date column stores the day in one of two forms.
        if (isMidnightOrDay(*dates_[i])) {
          dateMatches_[i] = DateMatch::DayOrMidnight;
          dateMatches_[i - 1] = DateMatch::DayOrMidnight;
        }
      } else {
        dateMatches_[i] = DateMatch::Collated;
      }
    }
  }

  void emit() {
    const bool bindLiterals = result_.kind != StatementKind::Definition && result_.kind != StatementKind::Other;
    const Token* previous = nullptr;
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
      if (dropped_[i]) continue;
      const Token& token = tokens_[i];
      // Blanks stay where the statement had them, so that a declared type
      // such as TEXT(50) is stored as it was written.
      if (token.blankBefore && !result_.sql.empty()) result_.sql += u' ';
      if (converted_[i]) {
        bind(std::move(*converted_[i]));
      } else if (dateMatches_[i] != DateMatch::Plain && token.kind == TokenKind::Symbol) {
        result_.sql += u" BETWEEN ";  // the "=" before a day that has two forms
      } else if (dateMatches_[i] != DateMatch::Plain) {
        emitDateMatch(*dates_[i], dateMatches_[i]);
      } else {
        emitToken(token, dates_[i], previous, bindLiterals);
      }
      previous = &token;
    }
  }

  void emitToken(const Token& token, const std::optional<DateTime>& date, const Token* previous, bool bindLiterals) {
    switch (token.kind) {
      case TokenKind::Word:
        if (isWord(token, u"TRUE")) {
          result_.sql += u"-1";
        } else if (isWord(token, u"FALSE")) {
          result_.sql += u"0";
        } else if (isWord(token, u"LIKE")) {
          throw failure::SyntaxError(u"LIKE is not supported.");
        } else {
          result_.sql += token.text;
        }
        return;
      case TokenKind::Text:
        if (bindLiterals) return bind(token.text);
        result_.sql += quotedSql(token.text);
        return;
      case TokenKind::Date:
        if (bindLiterals) return bind(StoredDateTimeText(*date));
        result_.sql += quotedSql(StoredDateTimeText(*date));
        return;
      case TokenKind::Number:
        if (bindLiterals && previous && isComparison(*previous)) {
          if (const auto value = smallInteger(token.text)) return bind(*value);
        }
        result_.sql += token.text;
        return;
      case TokenKind::Identity:
        if (bindLiterals) return bind(identity_);
        result_.sql += DecimalText(identity_);
        return;
      case TokenKind::Symbol:
        if (token.text == u"&") throw failure::SyntaxError(u"the operator '&' is not supported.");
        result_.sql += token.text;
        return;
      case TokenKind::BracketName:
        result_.sql += token.text;
        return;
    }
  }

  void emitDateMatch(DateTime date, DateMatch match) {
    if (match == DateMatch::Collated) {
      bind(ComparableDateText(StoredDateTimeText(date)));
      result_.sql += u" COLLATE ";
      result_.sql += kDateCollation;
      return;
    }
    // The two stored forms of the day, 'YYYY-MM-DD' and 'YYYY-MM-DD 00:00:00',
    // are neighbours in the text order: a range on the column's index finds
    // both without the temporary table an IN list would cost every time.
    date.hasTime = false;
    bind(StoredDateTimeText(date));
    result_.sql += u" AND ";
    date.hasTime = true;
    date.hour = date.minute = date.second = 0;
    bind(StoredDateTimeText(date));
  }

  void bind(SqlValue value) {
    result_.sql += u'?';
    result_.parameters.push_back(std::move(value));
  }

  std::vector<Token> tokens_;
  SchemaLookup& schema_;
  std::int64_t identity_;
  std::vector<std::optional<SqlValue>> converted_;
  std::vector<bool> dropped_;
  std::vector<std::optional<DateTime>> dates_;
  std::vector<DateMatch> dateMatches_;
  TranslatedStatement result_;
};

}  // namespace

Text ComparableDateText(TextView text) {
  auto value = ParseStoredDateTime(text);
  if (!value) value = ParseWrittenDateTime(text);
  if (!value) return Text(text);
  if (isMidnightOrDay(*value)) value->hasTime = false;
  return StoredDateTimeText(*value);
}

TranslatedStatement TranslateAccessSql(TextView statement, SchemaLookup& schema, std::int64_t identity) {
  return Translator(statement, schema, identity).run();
}

}  // namespace dadarivo::db
