/*
 * Gives the fuzz targets a scratch folder made once per process, in which inputs are written as
 * files, along with a scripted interface, round-trip checks on pictures and checks on printed
 * text, all of which end in Fail. WriteScratch and CheckImageFile build their paths on
 * ScratchFolder, so the first call of either one makes the folder.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "testsupport/common/non_finite_words.h"

namespace fuzz {

const std::string& ScratchFolder() {
    // The lambda runs only on the first call, because a function-local static is initialized once;
    // later calls return the same path.
    static const std::string folder = [] {
        namespace fs = std::filesystem;
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "hcfuzz-XXXXXX").string();
        // mkdtemp overwrites the trailing XXXXXX in place, which is why it gets the string's
        // writable buffer.
        if (!mkdtemp(pattern.data())) Fail("cannot make the scratch folder");
        // Removed when the process ends normally; a crash leaves it for study.
        static struct Remover {
            std::string path;
            ~Remover() {
                // The error code keeps a failed removal from throwing while statics are being
                // destroyed at exit.
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        } remover{pattern};
        return pattern;
    }();
    return folder;
}

std::string WriteScratch(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = ScratchFolder() + "/" + name;
    // trunc makes a shorter input replace a longer earlier one whole, with no old bytes left at
    // the end.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) Fail("cannot write a scratch file");
    return path;
}

bool FileExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

platform::ScriptedUi& QuietUi() {
    static platform::ScopedScriptedUi ui;
    ui->shown.clear();
    ui->prompts.clear();
    return *ui;
}

void CheckImageFile(const std::uint8_t* data, std::size_t size, platform::image::FileFormat format) {
    using namespace platform::image;
    const std::string path = WriteScratch("PICTURE", data, size);
    const std::optional<Image> image = LoadImageFile(path);
    if (!image) return;
    // The pixel count must equal width times height in size_t; a 3 by 2 picture needs 6 pixels.
    if (image->empty() || image->pixels.size() != static_cast<std::size_t>(image->width) * image->height ||
        static_cast<std::int64_t>(image->pixels.size()) > kMaxPixels)
        Fail("a picture read and its size differ");
    // Saving to its own name leaves PICTURE as it was read.
    const std::string savedPath = ScratchFolder() + "/SAVED";
    if (!SaveImageFile(*image, savedPath, format)) Fail("a picture read could not be saved");
    const std::optional<Image> again = LoadImageFile(savedPath);
    if (!again || again->width != image->width || again->height != image->height || again->pixels != image->pixels)
        Fail("a picture saved and read again differs");
}

void CheckNoNonFiniteValue(std::string_view text, std::string_view input, const char* form) {
    const auto check = [&](const std::vector<std::string_view>& words, const char* what) {
        for (const std::string_view word : words) {
            // A word the input already holds is passed over, and only the rest fail.
            if (input.find(word) != std::string_view::npos) continue;
            // The text is printed up to its first 400 characters.
            std::fprintf(stderr, "%s: \"%.*s\" in \"%.*s\"\n", form, static_cast<int>(word.size()), word.data(),
                         static_cast<int>(std::min<std::size_t>(text.size(), 400)), text.data());
            Fail(what);
        }
    };
    check(testsupport::NonFiniteWords(text), "a form shows a value that is not a finite number");
    check(testsupport::OverlongNumbers(text, kMostPrintedIntegerDigits), "a form shows a number no form can print");
}

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz
