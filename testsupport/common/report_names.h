#pragma once
// What the report road is tried with for names a user can have, and the
// checks on what it makes: a program run to its exit code, and whether a
// page of a PDF shows the graph pictures' colour. Header only: the tests that use it
// link poppler themselves.

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/image/image_file.h"
#include "platform/process/process.h"

namespace testsupport {

// A shot file's folder below a fresh folder (empty: the fresh folder), its
// name, and the install folder below the fresh folder that holds the report
// logo.
struct ReportNameCase {
    std::string folder;
    std::string shot;
    std::string installFolder = "install";
};

// Shot names whose reports' names reach and pass the system's limit of 255
// bytes (names of 200, 243, 247 and 255 bytes), a folder named with a
// Latin-1 byte, alone and with the longest name, a name holding U+FFFF, names
// and a folder holding a TAB or a CR, and an install folder named with a
// Latin-1 byte.
inline std::vector<ReportNameCase> ReportNameCases() {
    const auto named = [](std::size_t bytes) { return std::string(bytes - 4, 'n') + ".DAT"; };
    return {{"", named(200)},
            {"", named(243)},
            {"", named(247)},
            {"", named(255)},
            {"Tests\xE4", "shot1.DAT"},
            {"Tests\xE4", named(255)},
            {"", "Shot\xEF\xBF\xBF.DAT"},
            {"", "a\tb.DAT"},
            {"", "a\rb.DAT"},
            {"Tests\tA", "shot1.DAT"},
            {"", "shot1.DAT", "Programme\xE9"}};
}

// The colour of the graph-page pictures the report road is tried with.
inline constexpr std::uint32_t kGraphPictureColour = 0x20C040;
// The colour of the report logo it is tried with.
inline constexpr std::uint32_t kReportLogoColour = 0xC02080;

// Writes the report logo of that colour; its path.
inline std::string WriteReportLogo(const std::string& folder) {
    const std::string path = folder + "/report_logo.bmp";
    platform::image::SaveImageFile(platform::image::Image(120, 40, kReportLogoColour), path,
                                   platform::image::FileFormat::Bmp);
    return path;
}

// Writes a graph-page picture of that colour, as a view draws one.
inline void WriteGraphPicture(const std::string& path) {
    platform::image::SaveImageFile(platform::image::Image(80, 60, kGraphPictureColour), path,
                                   platform::image::FileFormat::Bmp);
}

// The program's exit code; -1 when it cannot be started or does not end
// within two minutes.
inline int RunToExit(const std::string& program, const std::vector<std::string>& args) {
    platform::ChildProcess child;
    if (!child.Start(program, args)) return -1;
    return child.Wait(120000) == platform::ChildProcess::State::Exited ? child.ExitCode() : -1;
}

// How many pages of the PDF, rendered, show the colour (0xRRGGBB) anywhere:
// the graph pages that hold their pictures. 0 when it cannot be opened.
inline int PdfPagesShowing(const std::string& pdfPath, std::uint32_t rgb) {
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(pdfPath));
    int showing = 0;
    for (int index = 0; doc && index < doc->pages(); ++index) {
        std::unique_ptr<poppler::page> page(doc->create_page(index));
        const poppler::image image = poppler::page_renderer().render_page(page.get(), 36, 36);
        bool shows = false;
        for (int y = 0; y < image.height() && !shows; ++y) {
            const char* line = image.const_data() + static_cast<std::ptrdiff_t>(y) * image.bytes_per_row();
            for (int x = 0; x < image.width() && !shows; ++x) {
                std::uint32_t pixel;
                std::memcpy(&pixel, line + x * 4, 4);
                shows = (pixel & 0xFFFFFF) == rgb;
            }
        }
        if (shows) ++showing;
    }
    return showing;
}

}  // namespace testsupport
