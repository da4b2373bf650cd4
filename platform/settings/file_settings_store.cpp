#include "platform/settings/file_settings_store.h"

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/strconv.h>
#include <wx/wfstream.h>

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

// Every text goes through ISO 8859-1 both in memory and in the file, which
// maps each byte to itself: whatever bytes are stored (UTF-8 paths,
// Windows-1252 texts) come back unchanged.
wxString ToWx(std::string_view text) { return wxString::From8BitData(text.data(), text.size()); }

std::string FromWx(const wxString& text) {
    wxCharBuffer bytes = text.To8BitData();
    return std::string(bytes.data(), bytes.length());
}

wxString KeyOf(std::string_view section, std::string_view entry) {
    return "/" + ToWx(section) + "/" + ToWx(entry);
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::string path) : path_(std::move(path)) {
    wxLogNull quiet;  // an unreadable file reads as no entries
    // The store reads and writes the file itself (streams), so wxFileConfig
    // never looks for default file locations.
    wxFileInputStream file(ToWx(path_));
    if (file.IsOk()) {
        config_ = std::make_unique<wxFileConfig>(file, wxConvISO8859_1);
    } else {
        wxMemoryInputStream empty("", 0);
        config_ = std::make_unique<wxFileConfig>(empty, wxConvISO8859_1);
    }
    // "$HOME" or "%x%" in a stored path must stay as it stands.
    config_->SetExpandEnvVars(false);
}

FileSettingsStore::~FileSettingsStore() = default;

std::optional<std::string> FileSettingsStore::Read(std::string_view section,
                                                   std::string_view entry) const {
    wxString value;
    if (!config_->Read(KeyOf(section, entry), &value)) return std::nullopt;
    return FromWx(value);
}

bool FileSettingsStore::Write(std::string_view section, std::string_view entry,
                              std::string_view value) {
    wxLogNull quiet;
    if (!config_->Write(KeyOf(section, entry), ToWx(value))) return false;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
    // Written beside the file and renamed over it: a failed write leaves the
    // old file whole.
    wxTempFileOutputStream out(ToWx(path_));
    return out.IsOk() && config_->Save(out, wxConvISO8859_1) && out.Commit();
}

}  // namespace platform
