// What a file format can hold of a cell's text, and the nearest that it gets to the rest.
#pragma once

#include <QtGlobal>

#include <limits>
#include <string>

enum class TCharacters {
    Any,
    Xml,     // all but most control characters
    Western, // Windows-1252
};

struct TTextLimits {
    TCharacters Characters = TCharacters::Any;
    qsizetype Length = std::numeric_limits<qsizetype>::max(); // in UTF-16 units, as Excel counts
    bool Untyped = false; // the file cannot say that a text is a text, so its reader guesses
};

struct TFittedText {
    std::string Text; // still UTF-8
    bool Shortened = false;
    bool Replaced = false; // characters that the format lacks became the stand-in
    bool Guarded = false;  // an apostrophe in front keeps it from being taken for a formula
};

TFittedText FitText(const std::string& text, const TTextLimits& limits, char standIn = '?');

// A fitted text in Windows-1252.
std::string WesternBytes(const std::string& text);
