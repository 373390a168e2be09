// The collation SYSTEMNOCASE, with which an installation's server declares its text columns.
#pragma once

#include <string_view>

// Below 0, 0 or above 0, as that server compares the two texts. Letters compare without regard to case, a to z as A to
// Z and a Latin-1 letter as its plain capital, so that "é" = "E" and "ñ" = "N"; every other character below U+0100 and
// every one above compares as itself, by its code point, and a shorter text before a longer one that begins with it.
// A byte that begins no UTF-8 character compares as itself, after every character, so that any bytes are in one order
// that SQLite's sorts and indexes can rely on.
int CompareWithoutCase(std::string_view left, std::string_view right);

// The same, as SQLite calls a collation.
int CompareWithoutCase(void*, int leftSize, const void* left, int rightSize, const void* right);
