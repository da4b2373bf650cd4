#pragma once
// PDF creation: a document of pages, each with images, text and colours, and
// the document information, written as one PDF file.
//
// Page coordinates are PDF points (1/72 inch) with the origin at the bottom
// left corner of the page and y growing upwards. Texts are UTF-8: callers
// convert the 8-bit texts of records with Cp1252ToUtf8 (platform/text/cp1252.h);
// a text that is not valid UTF-8 is taken as Windows-1252 here, so a stray
// 8-bit text still prints instead of spoiling the page.
//
// Content is recorded page by page and laid out into the file by Write, so
// pages may be drawn in any order. The file is always compressed and its fonts
// embedded as subsets.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image/image.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// A picture ready to be placed on pages; copies share the pixels.
class PdfImage {
public:
    // From a decoded picture (platform/image: LoadImageFile reads BMP and
    // PNG files). Empty when the picture has no pixels, a side above 32767 or
    // fewer pixels than its size says.
    static std::optional<PdfImage> FromImage(const image::Image& picture);
    // The same over a shared picture, whose pixels are read where they are
    // (kept alive as long as the image is).
    static std::optional<PdfImage> FromShared(std::shared_ptr<const image::Image> picture);

    PdfImage(const PdfImage& other);
    PdfImage& operator=(const PdfImage& other);
    ~PdfImage();

    int Width() const;
    int Height() const;

private:
    explicit PdfImage(cairo_surface_t* surface) : surface_(surface) {}
    cairo_surface_t* surface_;
    friend class PdfPage;
};

// A font by family name, weight (400 regular, 600 and above bold) and slant.
// "Arial" and "MS Sans Serif" are drawn with Liberation Sans, whose letters
// have the same widths.
// The installed family that draws a font asked for by its Windows name
// (Liberation Sans for "Arial" and "MS Sans Serif"); other names as given.
const char* FontFamilyToDraw(const std::string& family);

struct PdfFont {
    std::string family = "Arial";
    int weight = 400;
    bool italic = false;
};

struct PdfColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// A rectangle in page coordinates; top and bottom may come in either order.
struct PdfRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

enum class PdfTextAlign { Left, Center, Right };

// The document information items.
enum class PdfInfoKind { Title = 0, Subject = 1, Author = 2, Keywords = 3, Creator = 4 };

// One page. Every call returns false once the page's drawing has failed.
class PdfPage {
public:
    ~PdfPage();
    PdfPage(const PdfPage&) = delete;
    PdfPage& operator=(const PdfPage&) = delete;

    double Width() const { return width_; }
    double Height() const { return height_; }

    // Draws the image into the rectangle whose upper left corner is (x, top).
    bool PlaceImage(const PdfImage& image, double x, double top, double width, double height);

    // Saves and restores the font and the fill colour.
    bool SaveState();
    bool RestoreState();

    bool SetFont(const PdfFont& font, double sizePoints);
    // The colour of text drawn after this call (black at first).
    bool SetFillColor(PdfColor color);

    // One line of text whose baseline starts at (x, y).
    bool TextOut(double x, double y, std::string_view text);
    // Text inside a rectangle: lines break at '\n' and are wrapped at word
    // gaps to the rectangle's width, the first line at its top; what does not
    // fit is cut off at the rectangle's edges.
    bool DrawText(const PdfRect& rect, std::string_view text, PdfTextAlign align = PdfTextAlign::Left);

    bool IsGood() const;

private:
    PdfPage(double width, double height);
    double width_;
    double height_;
    cairo_surface_t* recording_;
    cairo_t* cr_;
    friend class PdfDocument;
};

class PdfDocument {
public:
    PdfDocument();
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    void SetInfo(PdfInfoKind kind, std::string_view text);

    // A new page at the end, width and height in points (up to 14400, the
    // largest page a PDF reader must show); null for a size out of range.
    PdfPage* AddPage(double width, double height);
    int PageCount() const { return static_cast<int>(pages_.size()); }

    // Writes the document to the path (through a temporary file in the same
    // folder). False, with the path left as it was, when there is no page, a
    // page's drawing failed or the file could not be written.
    bool Write(const std::string& path) const;
    // The document's bytes, under the same conditions; nullopt otherwise.
    std::optional<std::vector<std::uint8_t>> WriteToMemory() const;

private:
    std::vector<std::unique_ptr<PdfPage>> pages_;
    std::vector<std::pair<PdfInfoKind, std::string>> info_;
};

}  // namespace platform
