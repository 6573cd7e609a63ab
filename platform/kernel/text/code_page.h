// Code page 1252, the character set of the platform's texts: conversion
// from the UTF-16 that the .res format stores, and the case mapping that
// AnsiUpper, AnsiLower and the case-blind comparisons share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lum::platform {

// The code page 1252 byte for a UTF-16 unit, or '?' when it has none.
char code_page_byte(std::uint16_t unit);

// Upper and lower case of one byte: a to z, the accented letters from 0xE0
// (except the division sign 0xF7), and the four letters of 0x80 to 0x9F
// (š, œ, ž, ÿ). The sharp s (0xDF) has no upper-case form and stays.
unsigned char upper_case(unsigned char c);
unsigned char lower_case(unsigned char c);

// The text with every letter upper-cased.
std::string upper_cased(std::string_view text);

// True when the texts are equal with letters compared ignoring case.
bool equal_ignoring_case(std::string_view a, std::string_view b);

}  // namespace lum::platform
