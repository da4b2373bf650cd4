/*
 * Keeps settings in two nested maps, from section name to entry name to text, both ordered by
 * NoCaseLess. It folds only ASCII A–Z, so lookups ignore case and each name keeps the spelling it
 * was first written with.
 */
#include "platform/settings/memory_settings_store.h"

#include <algorithm>

namespace platform {

bool MemorySettingsStore::NoCaseLess::operator()(std::string_view a, std::string_view b) const {
    // Bytes above 0x7F are compared as they stand, so non-ASCII letters are matched only by exact
    // bytes.
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return lower(x) < lower(y); });
}

std::optional<std::string> MemorySettingsStore::Read(std::string_view section,
                                                     std::string_view entry) const {
    auto found = sections_.find(section);
    if (found == sections_.end()) return std::nullopt;
    auto value = found->second.find(entry);
    if (value == found->second.end()) return std::nullopt;
    return value->second;
}

bool MemorySettingsStore::Write(std::string_view section, std::string_view entry,
                                std::string_view value) {
    Section& target = sections_.try_emplace(std::string(section)).first->second;
    auto found = target.find(entry);
    // An existing entry only gets its value replaced: writing COMPORT after ComPort leaves one
    // entry, still named ComPort.
    if (found == target.end()) target.emplace(std::string(entry), std::string(value));
    else found->second.assign(value);
    return true;
}

std::vector<std::string> MemorySettingsStore::EntryNames(std::string_view section) const {
    std::vector<std::string> names;
    // An unknown section gives an empty list.
    auto found = sections_.find(section);
    if (found != sections_.end()) {
        for (const auto& [name, value] : found->second) names.push_back(name);
    }
    return names;
}

}  // namespace platform
