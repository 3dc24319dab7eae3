#include "db/access_tokens.h"

#include <array>
#include <cstdint>

#include "db/ascii_case.h"
#include "db/db_errors.h"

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
bool isBlank(char16_t unit) { return is(unit, kBlank); }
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
  explicit Tokenizer(TextView sql) : sql_(sql) {}

  TokenizedStatement run() {
    // A token for every four units is more than enough for the program's
    // statements, so the vectors rarely grow.
    result_.tokens.reserve(sql_.size() / 4 + 4);
    // Each token adds to the shape at most its own length and a blank.
    result_.shape.resize(2 * sql_.size());
    while (true) {
      while (at_ < sql_.size() && isBlank(sql_[at_])) ++at_;
      if (at_ >= sql_.size()) break;
      const char16_t unit = sql_[at_];
      if (unit == u'\'' || unit == u'"') {
        readQuoted(unit);
      } else if (unit == u'#') {
        readDate();
      } else if (unit == u'[') {
        readBracketName();
      } else if (isDigit(unit) || (unit == u'.' && at_ + 1 < sql_.size() && isDigit(sql_[at_ + 1]))) {
        readNumber();
      } else if (isWordStart(unit)) {
        const std::size_t start = at_;
        while (at_ < sql_.size() && isWordPart(sql_[at_])) ++at_;
        push(TokenKind::Word, sql_.substr(start, at_ - start));
      } else if (unit == u'@') {
        readIdentity();
      } else {
        readSymbol();
      }
    }
    result_.shape.resize(shapeLength_);
    return std::move(result_);
  }

 private:
  void push(TokenKind kind, TextView text) {
    result_.tokens.push_back(Token{kind, text});
    char16_t* shape = result_.shape.data();
    if (shapeLength_ > 0) shape[shapeLength_++] = u' ';
    switch (kind) {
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
        text.copy(shape + shapeLength_, text.size());
        shapeLength_ += text.size();
    }
  }

  // The text between the quotes is taken as it stands unless it holds a
  // doubled quote, the only case that needs a text of its own.
  void readQuoted(char16_t quote) {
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
    if (!doubled) return push(TokenKind::Text, written);
    Text& value = result_.unquotedTexts.emplace_back();
    value.reserve(written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
      value += written[i];
      if (written[i] == quote) ++i;
    }
    push(TokenKind::Text, value);
  }

  void readDate() {
    const std::size_t end = sql_.find(u'#', at_ + 1);
    if (end == TextView::npos) throw failure::syntaxError(u"a date literal (#...#) is not closed.");
    push(TokenKind::Date, sql_.substr(at_ + 1, end - at_ - 1));
    at_ = end + 1;
  }

  void readBracketName() {
    const std::size_t end = sql_.find(u']', at_ + 1);
    if (end == TextView::npos) throw failure::syntaxError(u"a name in brackets ([...]) is not closed.");
    push(TokenKind::BracketName, sql_.substr(at_, end - at_ + 1));
    at_ = end + 1;
  }

  void readNumber() {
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
    push(TokenKind::Number, sql_.substr(start, at_ - start));
  }

  void readIdentity() {
    const std::size_t start = at_;
    if (at_ + 1 < sql_.size() && sql_[at_ + 1] == u'@') {
      at_ += 2;
      const std::size_t nameStart = at_;
      while (at_ < sql_.size() && isWordPart(sql_[at_])) ++at_;
      if (equalsIgnoringCase(sql_.substr(nameStart, at_ - nameStart), u"IDENTITY")) {
        push(TokenKind::Identity, sql_.substr(start, at_ - start));
        return;
      }
    }
    throw failure::syntaxError(u"'" + Text(sql_.substr(start, std::max<std::size_t>(at_ - start, 1))) +
                               u"' is not known.");
  }

  void readSymbol() {
    const char16_t unit = sql_[at_];
    const std::size_t length = at_ + 1 < sql_.size() && isTwoUnitSymbol(unit, sql_[at_ + 1]) ? 2 : 1;
    if (length == 1 && !isOneUnitSymbol(unit)) {
      throw failure::syntaxError(u"the character '" + Text(1, unit) + u"' is not understood here.");
    }
    push(TokenKind::Symbol, sql_.substr(at_, length));
    at_ += length;
  }

  TextView sql_;
  std::size_t at_ = 0;
  TokenizedStatement result_;
  std::size_t shapeLength_ = 0;
};

}  // namespace

TokenizedStatement tokenizeAccessSql(TextView sql) { return Tokenizer(sql).run(); }

}  // namespace dadarivo::db
