#pragma once

#include <list>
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

// A token's text refers into the statement, which must outlive it, or into
// the tokenized statement's own storage.
struct Token {
  TokenKind kind;
  TextView text;
};

struct TokenizedStatement {
  std::vector<Token> tokens;
  // The token sequence with each literal (quoted text, #date#, number)
  // written as a marker of its kind: statements that differ only in their
  // literals have the same shape, and different token sequences never do.
  Text shape;
  // Quoted texts with doubled quotes, written once; list nodes never move.
  std::list<Text> unquotedTexts;
};

// Splits an Access SQL statement into tokens. Throws a syntax error for an
// unclosed quote, "#" or "[", and for a character with no meaning in the
// dialect (among them "?", which the engine keeps for its own parameters).
// Fills `into`, whose storage is kept from the statement before: a
// connection tokenizes one statement at a time, a thousand times a run.
void tokenizeAccessSql(TextView sql, TokenizedStatement& into);

}  // namespace dadarivo::db
