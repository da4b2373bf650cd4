#pragma once
// Per-user settings: named entries in named sections ("Settings", "ListCtrls",
// "AppInfo"), each holding a text or an integer. Entry and section names are
// matched without regard to case. Texts are kept byte for byte as given.
//
// The program opens its per-user settings file once at start
// (UseUserSettings); until then, and in every test, the settings live in
// memory only, so a test never touches the user's real settings.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The stored text of an entry; nullopt when there is none.
    virtual std::optional<std::string> Read(std::string_view section, std::string_view entry) const = 0;
    // Stores the text (a file store writes its file at once). False on failure.
    virtual bool Write(std::string_view section, std::string_view entry, std::string_view value) = 0;

    bool HasEntry(std::string_view section, std::string_view entry) const {
        return Read(section, entry).has_value();
    }
    // The stored text, also when it is empty; fallback when there is no entry.
    std::string GetString(std::string_view section, std::string_view entry,
                          std::string_view fallback) const;
    // The stored decimal integer; fallback when there is no entry or its text
    // is not a whole decimal number within the range of int.
    int GetInt(std::string_view section, std::string_view entry, int fallback) const;
    bool WriteString(std::string_view section, std::string_view entry, std::string_view value) {
        return Write(section, entry, value);
    }
    bool WriteInt(std::string_view section, std::string_view entry, int value);
};

// The store in force.
SettingsStore& Settings();
// Installs a store (the caller keeps ownership); nullptr restores the
// in-memory default. While a store installed this way is in force,
// UseUserSettings leaves it in place.
void SetSettings(SettingsStore* store);

// Makes the per-user settings file of that company and application title
// (UserSettingsPath) the store in force, unless a store was installed with
// SetSettings. Called once by the program at start.
void UseUserSettings(std::string_view company, std::string_view appTitle);

// <configuration folder>/<company>/<appTitle>.conf, the configuration folder
// being $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
std::string UserSettingsPath(std::string_view company, std::string_view appTitle);

// Installs a store for the lifetime of the guard; the previous one comes back.
class ScopedSettings {
public:
    explicit ScopedSettings(SettingsStore& store);
    ~ScopedSettings();
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;

private:
    SettingsStore* previous_;
    bool previousInstalled_;
};

}  // namespace platform
