/*
 * Stdio wrappers that turn each call into a 1 or 0 result, fixed-width number readers and writers
 * built on the shared byte helpers, and a whole-file text writer that goes through
 * ReplaceFileContents.
 */
#include "tickwell/records/files/twFileIo.h"

#include "ostaline/records/record/ostaBytes.h"
#include "ostaline/records/files/ostaReplacingFile.h"

std::FILE* FileOpen(const std::string& name, const char* mode) { return std::fopen(name.c_str(), mode); }

void FileClose(std::FILE* file) {
    // A null file is skipped, since fclose must not be given a null pointer.
    if (file) std::fclose(file);
}

// One block of size n with count 1 gives 1 only when every byte arrived; n == 0 counts as success
// without a call, because a zero-size fread returns 0.
int FileRead(std::FILE* file, void* buffer, std::size_t n) { return n == 0 || std::fread(buffer, n, 1, file) == 1; }

int FileWrite(std::FILE* file, const void* buffer, std::size_t n) {
    return n == 0 || std::fwrite(buffer, n, 1, file) == 1;
}

int FileSeek(std::FILE* file, long offset, int origin) { return std::fseek(file, offset, origin) == 0; }

int ReadU16(std::FILE* file, std::uint16_t* value) {
    std::uint8_t bytes[2];
    if (!FileRead(file, bytes, sizeof bytes)) return 0;
    *value = ReadU16(bytes);
    return 1;
}

int ReadU32(std::FILE* file, std::uint32_t* value) {
    std::uint8_t bytes[4];
    if (!FileRead(file, bytes, sizeof bytes)) return 0;
    *value = ReadU32(bytes);
    return 1;
}

int WriteU16(std::FILE* file, std::uint16_t value) { return PutU16(file, value); }
int WriteU32(std::FILE* file, std::uint32_t value) { return PutU32(file, value); }

int WriteTextFile(const std::string& path, const std::string& text, std::error_code* error) {
    return ReplaceFileContents(path, text.data(), text.size(), error);
}
