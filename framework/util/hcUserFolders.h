#pragma once
// The user's own folders, following the XDG base directories, for what the
// programs write while they run: configuration, cache, data and the session's
// runtime folder. Each is <base>/Halcyra-inc. The program's folder holds only
// what the program ships, and may be read-only.

#include <string>

enum class hcUserFolderKind { Config, Cache, Data, Runtime };

inline constexpr char kUserFolderCompany[] = "Halcyra-inc";

// <base>/Halcyra-inc, the base being $XDG_CONFIG_HOME, $XDG_CACHE_HOME,
// $XDG_DATA_HOME when absolute, else ~/.config, ~/.cache, ~/.local/share;
// for Runtime $XDG_RUNTIME_DIR when absolute, else the cache folder. Empty
// when neither the variable nor $HOME gives an absolute path. Nothing is
// created.
std::string UserFolder(hcUserFolderKind kind);

// Where a program keeps what it writes at run time: UserFolder(kind)/<appTitle>
// (created). Empty when there is no user folder.
std::string UserStateFolder(hcUserFolderKind kind, const std::string& appTitle);
