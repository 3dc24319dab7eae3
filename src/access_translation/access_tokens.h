#pragma once

#include <vector>

#include "common/text.h"

namespace dadarivo::db {

enum class TokenKind {
  Word,         // a name or keyword
  BracketName,  // [a name], kept with its brackets
  Text,         // 'text' or "text"; the token holds the text itself
  Date,         // #...#; the token holds what stands between the signs
  Number,       // 12, 1.5, 2E3
  Identity,     // @@IDENTITY
  Symbol,       // an operator or punctuation: ( ) , . ; = <> <= ...
};

struct Token {
  TokenKind kind;
  Text text;
  bool blankBefore = false;  // blanks stood between it and the token before
};

// Splits an Access SQL statement into tokens. Throws a syntax error for an
// unclosed quote, "#" or "[", and for a character with no meaning in the
// dialect (among them "?", which the engine keeps for its own parameters).
std::vector<Token> TokenizeAccessSql(TextView sql);

}  // namespace dadarivo::db
