/*
 * Matches open documents to a file path. IsFileOf compares a document's file name with the path,
 * first as normalised paths and then by asking the file system whether both name the same file.
 * FindDocumentOfFile walks the manager's documents with that test and the caller's filter, and
 * IsFileOpenInWindow runs it on the program's document manager.
 */
#include "framework/doc/hcOpenDocuments.h"

#include <wx/docview.h>

#include <filesystem>
#include <system_error>

#include "platform/text/file_name_text.h"

namespace {

bool IsFileOf(const wxDocument& document, const std::string& path) {
    // A document never saved has no file name, so it matches no path.
    if (document.GetFilename().empty()) return false;
    const std::filesystem::path own = platform::PathFromWx(document.GetFilename());
    // The lexical test catches the same spelling, such as "a/./b.tst" and "a/b.tst", even for a
    // file not yet written; equivalent then catches other paths to an existing file, and its error
    // (a missing file) counts as no match.
    if (own.lexically_normal() == std::filesystem::path(path).lexically_normal()) return true;
    std::error_code error;
    return std::filesystem::equivalent(own, path, error) && !error;
}

}  // namespace

wxDocument* FindDocumentOfFile(wxDocManager& manager, const std::string& path,
                               const std::function<bool(wxDocument&)>& counts) {
    if (path.empty()) return nullptr;
    for (wxDocument* document : manager.GetDocumentsVector()) {
        // Documents are tried in the manager's order, so the first one that matches and counts is
        // returned.
        if (IsFileOf(*document, path) && (!counts || counts(*document))) return document;
    }
    return nullptr;
}

bool IsFileOpenInWindow(const std::string& path) {
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    return manager && FindDocumentOfFile(*manager, path);
}
