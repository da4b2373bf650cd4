#pragma once
// Settings kept in a text file of sections and entries (wxFileConfig). The
// file is read when the store is made and written again, through a temporary
// file renamed over it, after every change. Failures to read or write are not
// reported to the user: a missing entry gives its default.

#include <memory>
#include <string>
#include <string_view>

#include "platform/settings/settings_store.h"

class wxFileConfig;

namespace platform {

class FileSettingsStore final : public SettingsStore {
public:
    // The file need not exist; it and its folder are made at the first write.
    explicit FileSettingsStore(std::string path);
    // The store of the file at path whose text is content (the file read
    // before, or its text from elsewhere); the file is not read.
    FileSettingsStore(std::string path, std::string_view content);
    ~FileSettingsStore() override;

    std::optional<std::string> Read(std::string_view section, std::string_view entry) const override;
    bool Write(std::string_view section, std::string_view entry, std::string_view value) override;

    const std::string& path() const { return path_; }
    // The text the file holds after the next write: every entry as it stands.
    std::string Text() const;

private:
    std::string path_;
    std::unique_ptr<wxFileConfig> config_;
};

}  // namespace platform
