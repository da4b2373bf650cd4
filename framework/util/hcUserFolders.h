#pragma once
// The user's own folders, following the XDG base directories, for what the
// programs write while they run when their install folder is not writable
// (an installed, read-only tree): configuration, cache, data and the
// session's runtime folder. Each is <base>/Halcyra-inc.

#include <string>

enum class hcUserFolderKind { Config, Cache, Data, Runtime };

inline constexpr char kUserFolderCompany[] = "Halcyra-inc";

// <base>/Halcyra-inc, the base being $XDG_CONFIG_HOME, $XDG_CACHE_HOME,
// $XDG_DATA_HOME when absolute, else ~/.config, ~/.cache, ~/.local/share;
// for Runtime $XDG_RUNTIME_DIR when absolute, else the cache folder. Empty
// when neither the variable nor $HOME gives an absolute path. Nothing is
// created.
std::string UserFolder(hcUserFolderKind kind);

// Whether the process may create files in the folder (it exists and is writable).
bool IsWritableFolder(const std::string& folder);

// Where a program keeps a file it writes at run time: installDir when it is
// writable, else UserFolder(kind)/<appTitle> (created). Empty when neither
// can be had.
std::string WritableStateFolder(const std::string& installDir, hcUserFolderKind kind, const std::string& appTitle);
