/*
 * Implements the typed getters of SettingsStore on top of Read and Write, and the process-wide
 * choice of store. g_current is what Settings() returns. g_userStore owns the file store once
 * UseUserSettings has made it. g_installed records that SetSettings put a caller's store in force,
 * and while it is set UseUserSettings leaves that store alone.
 */
#include "platform/settings/settings_store.h"

#include <charconv>
#include <cstdlib>
#include <memory>

#include "platform/settings/file_settings_store.h"
#include "platform/settings/memory_settings_store.h"

namespace platform {
namespace {

MemorySettingsStore g_memoryDefault;
std::unique_ptr<FileSettingsStore> g_userStore;
SettingsStore* g_current = &g_memoryDefault;
bool g_installed = false;  // g_current came from SetSettings

// SetSettings(nullptr) falls back here: to the user file store once it exists, else to the memory
// store.
SettingsStore& DefaultStore() {
    if (g_userStore) return *g_userStore;
    return g_memoryDefault;
}

}  // namespace

std::string SettingsStore::GetString(std::string_view section, std::string_view entry,
                                     std::string_view fallback) const {
    std::optional<std::string> value = Read(section, entry);
    return value ? *value : std::string(fallback);
}

int SettingsStore::GetInt(std::string_view section, std::string_view entry, int fallback) const {
    std::optional<std::string> text = Read(section, entry);
    if (!text) return fallback;
    int value = 0;
    const char* end = text->data() + text->size();
    auto [stop, error] = std::from_chars(text->data(), end, value);
    // The whole text must be one number. "12abc" stops early and "4294967296" overflows int, so
    // both give the fallback; from_chars takes no '+' and no blanks.
    return error == std::errc() && stop == end && !text->empty() ? value : fallback;
}

bool SettingsStore::WriteInt(std::string_view section, std::string_view entry, int value) {
    // 16 chars hold -2147483648, the longest 32-bit int at 11 chars.
    char text[16];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() && Write(section, entry, std::string_view(text, end - text));
}

SettingsStore& Settings() { return *g_current; }

void SetSettings(SettingsStore* store) {
    g_installed = store != nullptr;
    g_current = store ? store : &DefaultStore();
}

void UseUserSettings(std::string_view company, std::string_view appTitle) {
    if (g_installed) return;
    std::string path = UserSettingsPath(company, appTitle);
    // A second call with the same path keeps the store already read; only a different path builds
    // a new one.
    if (!g_userStore || g_userStore->path() != path) {
        g_userStore = std::make_unique<FileSettingsStore>(path);
    }
    g_current = g_userStore.get();
}

std::string UserSettingsPath(std::string_view company, std::string_view appTitle) {
    std::string folder;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') {
        folder = xdg;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::string(home ? home : "") + "/.config";
    }
    return folder + "/" + std::string(company) + "/" + std::string(appTitle) + ".conf";
}

ScopedSettings::ScopedSettings(SettingsStore& store)
    : previous_(g_current), previousInstalled_(g_installed) {
    SetSettings(&store);
}

ScopedSettings::~ScopedSettings() {
    g_current = previous_;
    g_installed = previousInstalled_;
}

}  // namespace platform
