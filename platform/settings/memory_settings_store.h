#pragma once
// Settings held in memory only: the default store before the program opens
// its settings file, and the store of tests.

#include <map>
#include <string>
#include <vector>

#include "platform/settings/settings_store.h"

namespace platform {

class MemorySettingsStore final : public SettingsStore {
public:
    std::optional<std::string> Read(std::string_view section, std::string_view entry) const override;
    bool Write(std::string_view section, std::string_view entry, std::string_view value) override;

    // The names of a section's entries as first written, in name order (case ignored).
    std::vector<std::string> EntryNames(std::string_view section) const;

private:
    struct NoCaseLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    using Section = std::map<std::string, std::string, NoCaseLess>;
    std::map<std::string, Section, NoCaseLess> sections_;
};

}  // namespace platform
