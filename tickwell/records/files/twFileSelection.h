#pragma once
// Which lines of the cached file lists are chosen: the shot-file list and the
// plan list share one set of flags. A selection dialog sets them on OK; the
// copy, merge, overlay and plan commands read them.

#include <array>
#include <cstddef>
#include <cstdint>

// A cached file list holds at most this many lines.
inline constexpr std::size_t kMaxFileListLines = 1024;

// Flag i marks line i of the list in use as chosen.
extern std::array<std::uint8_t, kMaxFileListLines> g_fileSelected;
