#pragma once
// Tickwell's reader and writer of the .dat shot file (layout in
// ostaline/records/ostaShotLayout.h) over the global records: Tickwell writes
// the format word 0x0305 and its 5491-byte plan; it reads its own files,
// Ostaline's (the first 5491 bytes of their longer plan) and the older files
// with identifier 0xAB01. Failures are shown with ErrorBox and give 0.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

// Writes the 38-byte header at the file's position (D and P zero) and sets
// the version bytes of g_shotState to 0x04 and 0x09. A date or time not given
// is the computer's current one, written into g_shotState first.
int WriteShotHeader(std::FILE* file, const char* date = nullptr, const char* time = nullptr);

// Writes the directory of g_shotState and the plan's 5491 bytes at the file's
// position, then D, 22 and P at offset 0.
int WriteShotTrailer(std::FILE* file);

// Opens a shot into the globals: path, header, directory and plan; finds
// whether it is a low-rate shot, sets startsClosed and the units. A file that
// cannot be opened (named by its path, with the system's reason), is not a
// shot file or is damaged (named by its file name) is refused with its
// message and channelCount 0.
int LoadShotHeader(const std::string& path);
// The same from the file's whole content; path names the file.
int LoadShotHeader(std::span<const std::uint8_t> bytes, const std::string& path);

// The most samples a channel of the shot in hand holds: 20000, or 10000 in a
// low-rate shot.
int SampleCapOfShot();

// Reads directory entry index of the shot in hand and expands it into buffer
// (kSampleBufferSize bytes); sets g_shotState.sampleCount (capped at 20000, or
// 10000 in a low-rate shot) and g_lastSampleCount (before the cap). The
// sample at cap - 1 always repeats the one before it.
int ReadShotChannel(int index, std::uint8_t* buffer);
// The same from the shot file's whole content.
int ReadShotChannel(std::span<const std::uint8_t> shotBytes, int index, std::uint8_t* buffer);

// Codes one channel of byteCount bytes (16-bit channels at most the cap in
// samples) into out, which holds outCapacity bytes: its stored length and
// its smallest and largest sample. 0 when the coded form does not fit out or
// the 16-bit stored length.
int CompressChannel(bool wide, const std::uint8_t* samples, std::size_t byteCount, std::uint8_t* out,
                    std::size_t outCapacity, std::uint16_t& outLength, std::uint16_t& outMin,
                    std::uint16_t& outMax);

// Rewrites the version words, the plan block and the resistor flag of an
// existing shot file from the globals (through a temporary file, so a failure
// leaves the file as it was).
int UpdatePlanInShot(const std::string& path);
