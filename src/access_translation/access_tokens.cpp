#include "access_translation/access_tokens.h"

#include "data_access/ascii_case.h"
#include "data_access/access_errors.h"

namespace dadarivo::db {
namespace {

bool isBlank(char16_t unit) {
  return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n' || unit == u'\f' || unit == u'\v';
}
bool isDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }
bool isWordStart(char16_t unit) {
  return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || unit == u'_' || unit >= 0x80;
}
bool isWordPart(char16_t unit) { return isWordStart(unit) || isDigit(unit) || unit == u'$'; }

class Tokenizer {
 public:
  explicit Tokenizer(TextView sql) : sql_(sql) {}

  std::vector<Token> run() {
    // Most statements have a few dozen tokens: growing the list step by
    // step cost more than the tokens themselves.
    tokens_.reserve(64);
    while (true) {
      const std::size_t blanksStart = at_;
      while (at_ < sql_.size() && isBlank(sql_[at_])) ++at_;
      if (at_ >= sql_.size()) break;
      blankBefore_ = at_ > blanksStart;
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
        push(TokenKind::Word, Text(sql_.substr(start, at_ - start)));
      } else if (unit == u'@') {
        readIdentity();
      } else {
        readSymbol();
      }
    }
    return std::move(tokens_);
  }

 private:
  void push(TokenKind kind, Text text) { tokens_.push_back(Token{kind, std::move(text), blankBefore_}); }

  // Taken a run up to the next quote at a time: the notes are long texts.
  void readQuoted(char16_t quote) {
    Text value;
    ++at_;
    while (true) {
      const std::size_t next = sql_.find(quote, at_);
      if (next == TextView::npos) throw failure::SyntaxError(u"a quoted text is not closed.");
      value.append(sql_.substr(at_, next - at_));
      at_ = next + 1;
      if (at_ < sql_.size() && sql_[at_] == quote) {  // a doubled quote stands for one
        value += quote;
        ++at_;
        continue;
      }
      break;
    }
    push(TokenKind::Text, std::move(value));
  }

  void readDate() {
    const std::size_t end = sql_.find(u'#', at_ + 1);
    if (end == TextView::npos) throw failure::SyntaxError(u"a date literal (#...#) is not closed.");
    push(TokenKind::Date, Text(sql_.substr(at_ + 1, end - at_ - 1)));
    at_ = end + 1;
  }

  void readBracketName() {
    const std::size_t end = sql_.find(u']', at_ + 1);
    if (end == TextView::npos) throw failure::SyntaxError(u"a name in brackets ([...]) is not closed.");
    push(TokenKind::BracketName, Text(sql_.substr(at_, end - at_ + 1)));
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
      throw failure::SyntaxError(u"'" + Text(sql_.substr(start, at_ - start + 1)) + u"' is not a number.");
    }
    push(TokenKind::Number, Text(sql_.substr(start, at_ - start)));
  }

  void readIdentity() {
    const std::size_t start = at_;
    if (at_ + 1 < sql_.size() && sql_[at_ + 1] == u'@') {
      at_ += 2;
      const std::size_t nameStart = at_;
      while (at_ < sql_.size() && isWordPart(sql_[at_])) ++at_;
      if (EqualsIgnoringCase(sql_.substr(nameStart, at_ - nameStart), u"IDENTITY")) {
        push(TokenKind::Identity, Text(sql_.substr(start, at_ - start)));
        return;
      }
    }
    throw failure::SyntaxError(u"'" + Text(sql_.substr(start, std::max<std::size_t>(at_ - start, 1))) +
                               u"' is not known.");
  }

  void readSymbol() {
    static constexpr std::u16string_view kTwoUnitSymbols[] = {u"<=", u">=", u"<>", u"!=", u"==", u"||", u"<<", u">>"};
    for (TextView symbol : kTwoUnitSymbols) {
      if (at_ + 1 < sql_.size() && sql_[at_] == symbol[0] && sql_[at_ + 1] == symbol[1]) {
        push(TokenKind::Symbol, Text(symbol));
        at_ += 2;
        return;
      }
    }
    static constexpr std::u16string_view kOneUnitSymbols = u"(),.;+-*/%=<>&|~!";
    const char16_t unit = sql_[at_];
    if (kOneUnitSymbols.find(unit) == TextView::npos) {
      throw failure::SyntaxError(u"the character '" + Text(1, unit) + u"' is not understood here.");
    }
    push(TokenKind::Symbol, Text(1, unit));
    ++at_;
  }

  TextView sql_;
  std::size_t at_ = 0;
  bool blankBefore_ = false;
  std::vector<Token> tokens_;
};

}  // namespace

std::vector<Token> TokenizeAccessSql(TextView sql) { return Tokenizer(sql).run(); }

}  // namespace dadarivo::db
