#include "sqlite_engine/access_tokens.h"

#include <array>
#include <cstdint>

#include "data_access/ascii_case.h"
#include "data_access/access_errors.h"

namespace dadarivo::db {
namespace {

// What each ASCII character can be in a statement, looked up once per unit.
enum CharacterClass : std::uint8_t { kBlank = 1, kDigit = 2, kWordStart = 4, kWordPart = 8 };

constexpr std::array<std::uint8_t, 128> kClasses = [] {
  std::array<std::uint8_t, 128> classes{};
  for (char c : {' ', '\t', '\n', '\v', '\f', '\r'}) classes[static_cast<std::size_t>(c)] = kBlank;
  for (char c = '0'; c <= '9'; ++c) classes[static_cast<std::size_t>(c)] = kDigit | kWordPart;
  for (char c = 'a'; c <= 'z'; ++c) {
    classes[static_cast<std::size_t>(c)] = kWordStart | kWordPart;
    classes[static_cast<std::size_t>(c - 'a' + 'A')] = kWordStart | kWordPart;
  }
  classes['_'] = kWordStart | kWordPart;
  classes['$'] = kWordPart;
  return classes;
}();

// Every unit beyond ASCII belongs to a name.
bool is(char16_t unit, CharacterClass wanted) {
  return unit < 0x80 ? (kClasses[unit] & wanted) != 0 : (wanted & (kWordStart | kWordPart)) != 0;
}
bool isDigit(char16_t unit) { return is(unit, kDigit); }
bool isWordStart(char16_t unit) { return is(unit, kWordStart); }
bool isWordPart(char16_t unit) { return is(unit, kWordPart); }

// <= >= <> != == || << >>
bool isTwoUnitSymbol(char16_t first, char16_t second) {
  switch (first) {
    case u'<':
      return second == u'=' || second == u'>' || second == u'<';
    case u'>':
      return second == u'=' || second == u'>';
    case u'!':
    case u'=':
      return second == u'=';
    case u'|':
      return second == u'|';
    default:
      return false;
  }
}

bool isOneUnitSymbol(char16_t unit) {
  switch (unit) {
    case u'(': case u')': case u',': case u'.': case u';': case u'+': case u'-': case u'*': case u'/':
    case u'%': case u'=': case u'<': case u'>': case u'&': case u'|': case u'~': case u'!':
      return true;
    default:
      return false;
  }
}

class Tokenizer {
 public:
  Tokenizer(TextView sql, TokenizedStatement& result) : sql_(sql), result_(result) {}

  void run() {
    result_.tokens.clear();
    result_.unquotedTexts.clear();
    // A token for every four units is more than enough for the program's
    // statements, so the vectors rarely grow.
    result_.tokens.reserve(sql_.size() / 4 + 4);
    // Each token adds to the shape at most its own length and a blank.
    result_.shape.resize(2 * sql_.size());
    while (true) {
      at_ = skipped(kBlank, at_);
      if (at_ >= sql_.size()) break;
      push(readToken());
    }
    result_.shape.resize(shapeLength_);
  }

 private:
  // Where the run of units of class `wanted` from `from` ends; a local
  // index, so that the loop keeps it in a register.
  std::size_t skipped(CharacterClass wanted, std::size_t from) const {
    const char16_t* units = sql_.data();
    const std::size_t size = sql_.size();
    while (from < size && is(units[from], wanted)) ++from;
    return from;
  }

  // Reads the token starting at `at_` and moves past it.
  Token readToken() {
    const char16_t unit = sql_[at_];
    // Words first, the most frequent tokens; no other token starts as one.
    if (isWordStart(unit)) {
      const std::size_t start = at_;
      at_ = skipped(kWordPart, at_);
      return Token{TokenKind::Word, TextView(sql_.data() + start, at_ - start)};
    }
    if (unit == u'\'' || unit == u'"') return readQuoted(unit);
    if (unit == u'#') return readDate();
    if (unit == u'[') return readBracketName();
    if (isDigit(unit) || (unit == u'.' && at_ + 1 < sql_.size() && isDigit(sql_[at_ + 1]))) return readNumber();
    if (unit == u'@') return readIdentity();
    return readSymbol();
  }

  void push(const Token& token) {
    // Member by member: a copy of the whole token just written would stall
    // on reading it back at once.
    Token& added = result_.tokens.emplace_back();
    added.kind = token.kind;
    added.text = token.text;
    char16_t* shape = result_.shape.data();
    if (shapeLength_ > 0) shape[shapeLength_++] = u' ';
    switch (token.kind) {
      case TokenKind::Text:
        shape[shapeLength_++] = u'\'';
        break;
      case TokenKind::Date:
        shape[shapeLength_++] = u'#';
        break;
      case TokenKind::Number:
        shape[shapeLength_++] = u'0';
        break;
      default:
        token.text.copy(shape + shapeLength_, token.text.size());
        shapeLength_ += token.text.size();
    }
  }

  // The text between the quotes is taken as it stands unless it holds a
  // doubled quote, the only case that needs a text of its own.
  Token readQuoted(char16_t quote) {
    const std::size_t start = ++at_;
    bool doubled = false;
    while (true) {
      if (at_ >= sql_.size()) throw failure::syntaxError(u"a quoted text is not closed.");
      if (sql_[at_] == quote) {
        if (at_ + 1 < sql_.size() && sql_[at_ + 1] == quote) {
          doubled = true;
          at_ += 2;
          continue;
        }
        break;
      }
      ++at_;
    }
    const TextView written = sql_.substr(start, at_ - start);
    ++at_;
    if (!doubled) return Token{TokenKind::Text, written};
    Text& value = result_.unquotedTexts.emplace_back();
    value.reserve(written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
      value += written[i];
      if (written[i] == quote) ++i;
    }
    return Token{TokenKind::Text, value};
  }

  Token readDate() {
    const std::size_t end = sql_.find(u'#', at_ + 1);
    if (end == TextView::npos) throw failure::syntaxError(u"a date literal (#...#) is not closed.");
    const Token date{TokenKind::Date, sql_.substr(at_ + 1, end - at_ - 1)};
    at_ = end + 1;
    return date;
  }

  Token readBracketName() {
    const std::size_t end = sql_.find(u']', at_ + 1);
    if (end == TextView::npos) throw failure::syntaxError(u"a name in brackets ([...]) is not closed.");
    const Token name{TokenKind::BracketName, sql_.substr(at_, end - at_ + 1)};
    at_ = end + 1;
    return name;
  }

  Token readNumber() {
    const std::size_t start = at_;
    while (at_ < sql_.size() && isDigit(sql_[at_])) ++at_;
    if (at_ < sql_.size() && sql_[at_] == u'.') {
      ++at_;
      while (at_ < sql_.size() && isDigit(sql_[at_])) ++at_;
    }
    if (at_ < sql_.size() && (sql_[at_] == u'e' || sql_[at_] == u'E')) {
      std::size_t exponent = at_ + 1;
      if (exponent < sql_.size() && (sql_[exponent] == u'+' || sql_[exponent] == u'-')) ++exponent;
      if (exponent < sql_.size() && isDigit(sql_[exponent])) {
        at_ = exponent;
        while (at_ < sql_.size() && isDigit(sql_[at_])) ++at_;
      }
    }
    if (at_ < sql_.size() && isWordStart(sql_[at_])) {
      throw failure::syntaxError(u"'" + Text(sql_.substr(start, at_ - start + 1)) + u"' is not a number.");
    }
    return Token{TokenKind::Number, sql_.substr(start, at_ - start)};
  }

  Token readIdentity() {
    const std::size_t start = at_;
    if (at_ + 1 < sql_.size() && sql_[at_ + 1] == u'@') {
      at_ += 2;
      const std::size_t nameStart = at_;
      while (at_ < sql_.size() && isWordPart(sql_[at_])) ++at_;
      if (equalsIgnoringCase(sql_.substr(nameStart, at_ - nameStart), u"IDENTITY")) {
        return Token{TokenKind::Identity, sql_.substr(start, at_ - start)};
      }
    }
    throw failure::syntaxError(u"'" + Text(sql_.substr(start, std::max<std::size_t>(at_ - start, 1))) +
                               u"' is not known.");
  }

  Token readSymbol() {
    const char16_t unit = sql_[at_];
    const std::size_t length = at_ + 1 < sql_.size() && isTwoUnitSymbol(unit, sql_[at_ + 1]) ? 2 : 1;
    if (length == 1 && !isOneUnitSymbol(unit)) {
      throw failure::syntaxError(u"the character '" + Text(1, unit) + u"' is not understood here.");
    }
    const Token symbol{TokenKind::Symbol, sql_.substr(at_, length)};
    at_ += length;
    return symbol;
  }

  TextView sql_;
  std::size_t at_ = 0;
  TokenizedStatement& result_;
  std::size_t shapeLength_ = 0;
};

}  // namespace

void tokenizeAccessSql(TextView sql, TokenizedStatement& into) { Tokenizer(sql, into).run(); }

}  // namespace dadarivo::db
