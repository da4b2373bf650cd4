#pragma once
// The thin file helpers that Tickwell's binary file code uses: each one
// buffered stdio call on a file opened with the usual mode texts ("rb",
// "wb", "r+b"). Numbers are little-endian.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>

std::FILE* FileOpen(const std::string& name, const char* mode);
void FileClose(std::FILE* file);
// 1 when all n bytes were read, else 0.
int FileRead(std::FILE* file, void* buffer, std::size_t n);
// 1 when all n bytes were written, else 0.
int FileWrite(std::FILE* file, const void* buffer, std::size_t n);
// 1 on success.
int FileSeek(std::FILE* file, long offset, int origin);
int ReadU16(std::FILE* file, std::uint16_t* value);
int ReadU32(std::FILE* file, std::uint32_t* value);
int WriteU16(std::FILE* file, std::uint16_t value);
int WriteU32(std::FILE* file, std::uint32_t value);

// The text as the file's whole content, written through a temporary file so
// that a failure leaves any earlier file; 1 when written, 0 when the file
// cannot be created or written, with the system's reason in error when given.
int WriteTextFile(const std::string& path, const std::string& text, std::error_code* error = nullptr);
