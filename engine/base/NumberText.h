#pragma once

#include <charconv>

namespace engine {

// Floating-point numbers to and from text exactly as std::from_chars and
// std::to_chars read and write them (shortest text that reads back to the
// same value; no locale, no leading whitespace or '+'). Where the standard
// library has them these are they; the web build's library lacks them, and
// there the same results are made from the C library's correctly rounded
// strtod/strtof and printf.
std::from_chars_result numberFromChars(const char* first, const char* last, float& value,
                                       std::chars_format format = std::chars_format::general);
std::from_chars_result numberFromChars(const char* first, const char* last, double& value,
                                       std::chars_format format = std::chars_format::general);
std::to_chars_result numberToChars(char* first, char* last, float value);
std::to_chars_result numberToChars(char* first, char* last, double value);

// The same made from the C library alone: what the four above are where the
// standard library lacks them (tests hold the two ways to one another).
std::from_chars_result portableNumberFromChars(const char* first, const char* last, float& value,
                                               std::chars_format format = std::chars_format::general);
std::from_chars_result portableNumberFromChars(const char* first, const char* last, double& value,
                                               std::chars_format format = std::chars_format::general);
std::to_chars_result portableNumberToChars(char* first, char* last, float value);
std::to_chars_result portableNumberToChars(char* first, char* last, double value);

}  // namespace engine
