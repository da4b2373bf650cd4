#include "platform/settings/file_settings_store.h"

#include <wx/debug.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/strconv.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>

#include "platform/image/image_file.h"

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

// The whole file; empty when it cannot be read (an unreadable file reads as no entries).
std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::string path) : FileSettingsStore(path, ReadWholeFile(path)) {}

FileSettingsStore::FileSettingsStore(std::string path, std::string_view content) : path_(std::move(path)) {
    wxLogNull quiet;
    // The store reads and writes the file itself (streams), so wxFileConfig
    // never looks for default file locations.
    wxMemoryInputStream text(content.data(), content.size());
    // wx asserts on some damaged files (a section named twice), which the
    // program would show as an assertion dialog at start; it reads them
    // whole all the same, so the file is taken with its assertions off.
    const wxAssertHandler_t asserts = wxSetAssertHandler(nullptr);
    config_ = std::make_unique<wxFileConfig>(text, wxConvISO8859_1);
    wxSetAssertHandler(asserts);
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
    // old file whole. The path goes to the system as its own bytes (a user
    // folder with letters beyond ASCII), never through a wx file name.
    const std::string text = Text();
    return image::WriteFileReplacing(path_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string FileSettingsStore::Text() const {
    wxMemoryOutputStream out;
    config_->Save(out, wxConvISO8859_1);
    std::string text(out.GetLength(), '\0');
    out.CopyTo(text.data(), text.size());
    return text;
}

}  // namespace platform
