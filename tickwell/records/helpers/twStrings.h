#pragma once
// Fixed-field and tab-separated text helpers.

#include <cstddef>
#include <string>
#include <string_view>

// Copies at most n characters of src into dest, zero-filling the rest of the
// n characters, then ends dest at dest[n - 1]; returns dest. n of 0 copies nothing.
char* CopyField(char* dest, const char* src, std::size_t n);

// text := the first n characters (at most 131) of a fixed-width field, up to
// its first NUL.
void SetTextFromField(const char* field, std::size_t n, std::string& text);

// The field numbered n (from 0) of a tab-separated line (of which the first
// 519 characters count); empty when the line has fewer fields.
std::string GetTabField(std::string_view line, int n);
