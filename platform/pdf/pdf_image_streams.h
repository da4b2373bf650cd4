#pragma once
// Images of a cairo PDF compressed on several threads at once.
//
// cairo compresses each image of a PDF while it writes the document, one after
// another, and most of a report's writing time goes there. Here each image is
// instead written by cairo into a PDF of its own, on a thread of its own, and
// its image object (dictionary and compressed stream) is taken from there.
// The document is drawn with a stand-in for each image, a picture of one
// pixel whose grey level numbers it, which costs cairo next to nothing. Splicing the images' objects over their stand-ins' gives,
// byte for byte, the document cairo writes when it draws the images itself.

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A cairo write function that appends to the std::vector<std::uint8_t> at
// closure, for PDFs made in memory.
cairo_status_t AppendToBytes(void* closure, const unsigned char* data, unsigned int length);

// An image object as cairo writes it: the dictionary's entries after /Length
// and the compressed stream.
struct PdfImageStream {
    std::string entries;
    std::vector<std::uint8_t> data;
};

// cairo's image object for an RGB24 image surface painted as it is; nullopt
// when cairo writes it otherwise.
std::optional<PdfImageStream> EncodePdfImageStream(cairo_surface_t* image);

// The most stand-ins a document can hold (the grey levels between black and white).
inline constexpr int kMaxPdfStandIns = 254;

// A new stand-in for the image numbered 1 to kMaxPdfStandIns: an RGB24 picture
// of one grey pixel whose level is the number. Drawn where the image goes,
// scaled to the image's place; the caller destroys it.
cairo_surface_t* MakePdfStandIn(int number);

// Replaces in a PDF that cairo wrote each stand-in's image object by the
// image's (streams[number - 1]) and moves the cross-reference table to suit.
// False, with the PDF left as it was, when an image object is no stand-in of
// the streams, a stand-in is found twice or the PDF is not as cairo writes it.
bool SpliceImageStreams(std::vector<std::uint8_t>& pdf, const std::vector<PdfImageStream>& streams);

}  // namespace platform
