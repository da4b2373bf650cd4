/*
 * Edits PDF bytes produced by cairo so that image objects can be replaced by streams encoded
 * beforehand. EncodePdfImageStream paints one RGB24 surface into a throwaway one-page PDF and cuts
 * out its image dictionary entries and compressed data. MakePdfStandIn makes a 1x1 grey surface
 * whose grey level carries a number. SpliceImageStreams later finds each such 1x1 grey image in a
 * finished PDF, inflates its first byte to read the number, and puts in the streams entry at
 * number minus one: dictionary entries, data and length digits. Spliced then rebuilds the
 * cross-reference offsets and startxref. All parsing expects the exact layout cairo writes;
 * anything else gives nullopt or false.
 */
#include "platform/pdf/pdf_image_streams.h"

#include <cairo-pdf.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>

namespace platform {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The view covers the bytes without copying and is valid only while pdf is unchanged.
std::string_view Text(const Bytes& pdf) { return {reinterpret_cast<const char*>(pdf.data()), pdf.size()}; }

// The decimal number at the start of the text, its digits skipped; nullopt
// when there is none.
std::optional<std::size_t> ReadNumber(std::string_view& text) {
    std::size_t value = 0;
    // from_chars accepts only digits here (no sign or blank), and a value too large for size_t is
    // an error, so both give nullopt.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// The text is consumed only on an exact match, so a failed Skip leaves it unchanged.
bool Skip(std::string_view& text, std::string_view expected) {
    if (!text.starts_with(expected)) return false;
    text.remove_prefix(expected.size());
    return true;
}

// The cross-reference table that ends cairo's PDF: "xref\n0 N\n", N entries
// of 20 bytes ("%010d 00000 n \n"), the trailer, "startxref\n%d\n%%EOF\n".
struct CrossReference {
    std::size_t tableBegin = 0;  // where "xref" stands
    // Offset of the first 20-byte entry, just after the "0 N" line.
    std::size_t entriesBegin = 0;
    std::vector<std::size_t> offsets;  // [0] is the free entry's
    std::size_t startBegin = 0, startEnd = 0;  // the digits after startxref
};

std::optional<CrossReference> ReadCrossReference(const Bytes& pdf) {
    const std::string_view all = Text(pdf);
    // The last startxref in the file is the one that counts.
    const std::size_t start = all.rfind("startxref\n");
    if (start == std::string_view::npos) return std::nullopt;
    CrossReference table;
    // 10 is the length of "startxref\n".
    table.startBegin = start + 10;
    std::string_view rest = all.substr(table.startBegin);
    const std::optional<std::size_t> tableAt = ReadNumber(rest);
    // The table offset must lie inside the file before any substr from it.
    if (!tableAt || *tableAt >= all.size()) return std::nullopt;
    table.startEnd = all.size() - rest.size();
    table.tableBegin = *tableAt;
    std::string_view entries = all.substr(*tableAt);
    std::optional<std::size_t> count;
    // The size check ensures all N entries of 20 bytes exist: N = 7 needs at least 140 bytes.
    if (!Skip(entries, "xref\n0 ") || !(count = ReadNumber(entries)) || !Skip(entries, "\n") ||
        entries.size() / 20 < *count)
        return std::nullopt;
    table.entriesBegin = all.size() - entries.size();
    for (std::size_t i = 0; i < *count; ++i) {
        // Each entry's first 10 digits are the object's offset; entry 0, the free entry, is read
        // as well.
        std::string_view entry = entries.substr(i * 20, 20);
        const std::optional<std::size_t> offset = ReadNumber(entry);
        if (!offset || *offset >= all.size()) return std::nullopt;
        table.offsets.push_back(*offset);
    }
    return table;
}

// An image object: "K 0 obj\n<< /Length M 0 R\n", the other entries,
// ">>\nstream\n", the stream, "\nendstream"; and object M, "M 0 obj\n   L\nendobj".
struct ImageObject {
    // The entries run from just after "/Length M 0 R\n" up to the ">>" before "stream".
    std::size_t entriesBegin = 0, entriesEnd = 0;
    std::size_t dataBegin = 0, dataEnd = 0;
    std::size_t lengthBegin = 0, lengthEnd = 0;  // the digits of L
};

std::optional<std::size_t> ObjectLength(std::string_view all, const CrossReference& table, std::size_t object,
                                        std::size_t& digitsBegin) {
    // Object 0 is the free entry and never holds a length.
    if (object == 0 || object >= table.offsets.size()) return std::nullopt;
    std::string_view text = all.substr(table.offsets[object]);
    // A nullopt from ReadNumber compares unequal to object, so an unparsable header also fails
    // here.
    if (ReadNumber(text) != object || !Skip(text, " 0 obj\n   ")) return std::nullopt;
    // The three spaces are skipped, so digitsBegin points at L's first digit.
    digitsBegin = all.size() - text.size();
    return ReadNumber(text);
}

// The image objects of the PDF in the order of the table; nullopt when an
// object that says it is an image is not laid out as above.
std::optional<std::vector<ImageObject>> FindImageObjects(const Bytes& pdf, const CrossReference& table) {
    const std::string_view all = Text(pdf);
    std::vector<ImageObject> images;
    // Objects that do not start with a /Length reference are skipped, as are streams without
    // "/Subtype /Image".
    for (std::size_t object = 1; object < table.offsets.size(); ++object) {
        std::string_view text = all.substr(table.offsets[object]);
        std::optional<std::size_t> lengthObject;
        if (ReadNumber(text) != object || !Skip(text, " 0 obj\n<< /Length ") || !(lengthObject = ReadNumber(text)) ||
            !Skip(text, " 0 R\n"))
            continue;
        const std::size_t entriesBegin = all.size() - text.size();
        // A stream header without ">>\nstream\n" after it breaks the expected layout, so the whole
        // search fails.
        const std::size_t entriesEnd = all.find(">>\nstream\n", entriesBegin);
        if (entriesEnd == std::string_view::npos) return std::nullopt;
        if (all.substr(entriesBegin, entriesEnd - entriesBegin).find("/Subtype /Image\n") == std::string_view::npos)
            continue;
        ImageObject image;
        image.entriesBegin = entriesBegin;
        image.entriesEnd = entriesEnd;
        // 10 is the length of ">>\nstream\n", so the data starts right after it.
        image.dataBegin = entriesEnd + 10;
        const std::optional<std::size_t> length = ObjectLength(all, table, *lengthObject, image.lengthBegin);
        // Comparing with the bytes left, not summing, avoids overflow for a huge L.
        if (!length || *length > all.size() - image.dataBegin) return std::nullopt;
        image.dataEnd = image.dataBegin + *length;
        // The digit count comes from L rendered back, so L = 1234 spans 4 digits.
        image.lengthEnd = image.lengthBegin + std::to_string(*length).size();
        // The stream must end exactly at L bytes, proving that L is right.
        if (!all.substr(image.dataEnd).starts_with("\nendstream\n")) return std::nullopt;
        images.push_back(image);
    }
    return images;
}

// The value of a dictionary entry ("/Width 1280\n" gives "1280").
std::string_view EntryValue(std::string_view entries, std::string_view key) {
    // The first match of the key is taken; a missing key yields an empty view, which never equals
    // any value compared against.
    const std::size_t at = entries.find(key);
    if (at == std::string_view::npos) return {};
    const std::size_t begin = at + key.size();
    return entries.substr(begin, entries.find('\n', begin) - begin);
}

// The first byte of a compressed stream; nullopt when it does not inflate.
std::optional<std::uint8_t> FirstByte(const std::uint8_t* data, std::size_t size) {
    // Zero-initialising leaves zlib's allocator fields null, so its defaults are used.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    std::uint8_t first = 0;
    stream.next_in = const_cast<std::uint8_t*>(data);
    // avail_in is a uInt, so the input is capped at 1 MiB; one output byte needs far less.
    stream.avail_in = static_cast<uInt>(std::min<std::size_t>(size, 1u << 20));
    stream.next_out = &first;
    stream.avail_out = 1;
    const int result = inflate(&stream, Z_SYNC_FLUSH);
    // Z_BUF_ERROR is acceptable once the single output byte is filled; avail_out == 0 proves a
    // byte came out.
    const bool got = (result == Z_OK || result == Z_STREAM_END || result == Z_BUF_ERROR) && stream.avail_out == 0;
    inflateEnd(&stream);
    if (!got) return std::nullopt;
    return first;
}

// Replaces bytes [begin, end) of the old PDF with replacement; the viewed bytes must outlive
// Spliced.
struct Splice {
    std::size_t begin, end;
    std::string_view replacement;
};

// The PDF with the splices (in order, apart) made and its table moved with them.
Bytes Spliced(const Bytes& pdf, const std::vector<Splice>& splices, const CrossReference& table) {
    // Where a byte of the old PDF outside every splice stands in the new one.
    auto moved = [&](std::size_t offset) {
        // Sums the size change of every splice ending at or before the offset (the splices are
        // sorted). Example: [100, 110) replaced by 4 bytes moves offset 200 to 194 and leaves 50
        // at 50.
        std::ptrdiff_t shift = 0;
        for (const Splice& splice : splices) {
            if (splice.end > offset) break;
            shift += static_cast<std::ptrdiff_t>(splice.replacement.size()) -
                     static_cast<std::ptrdiff_t>(splice.end - splice.begin);
        }
        return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(offset) + shift);
    };
    Bytes out;
    out.reserve(pdf.size());
    std::size_t copied = 0;
    for (const Splice& splice : splices) {
        // The unchanged gap before each splice is copied first, then its replacement.
        out.insert(out.end(), pdf.begin() + copied, pdf.begin() + splice.begin);
        out.insert(out.end(), splice.replacement.begin(), splice.replacement.end());
        copied = splice.end;
    }
    // The caller puts every splice before the table, so the entries keep their layout and only
    // shift.
    const std::size_t entriesBegin = moved(table.entriesBegin);
    // Copies everything up to the startxref digits; the table's entries in out are then
    // overwritten in place.
    out.insert(out.end(), pdf.begin() + copied, pdf.begin() + table.startBegin);
    for (std::size_t object = 1; object < table.offsets.size(); ++object) {
        char entry[11];
        // Offsets stay 10 zero-padded digits, so each entry keeps its 20 bytes; entry 0 is left as
        // it was.
        std::snprintf(entry, sizeof entry, "%010zu", moved(table.offsets[object]));
        std::copy(entry, entry + 10, out.begin() + entriesBegin + object * 20);
    }
    // The new table offset may have more or fewer digits, so it is written anew, followed by the
    // old tail from startEnd.
    const std::string start = std::to_string(moved(table.tableBegin));
    out.insert(out.end(), start.begin(), start.end());
    out.insert(out.end(), pdf.begin() + table.startEnd, pdf.end());
    return out;
}

// A pattern that paints the image surface at its pixel size through a raster
// source, which cairo asks for the picture while it writes it: a surface set
// as the source directly is tied to a snapshot that copies the whole picture
// when the surface is destroyed. The surface must outlive the writing.
cairo_pattern_t* PictureSource(cairo_surface_t* image) {
    // The raster source has the image's pixel size and colour content without alpha.
    cairo_pattern_t* source = cairo_pattern_create_raster_source(
        image, CAIRO_CONTENT_COLOR, cairo_image_surface_get_width(image), cairo_image_surface_get_height(image));
    cairo_raster_source_pattern_set_acquire(
        source,
        [](cairo_pattern_t*, void* picture, cairo_surface_t*, const cairo_rectangle_int_t*) {
            // acquire hands cairo a new reference to the same surface and release drops it, so
            // cairo reads the pixels in place.
            return cairo_surface_reference(static_cast<cairo_surface_t*>(picture));
        },
        [](cairo_pattern_t*, void*, cairo_surface_t* picture) { cairo_surface_destroy(picture); });
    return source;
}

}  // namespace

// closure must point to a Bytes vector; every chunk is appended and success is always reported.
cairo_status_t AppendToBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<Bytes*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

std::optional<PdfImageStream> EncodePdfImageStream(cairo_surface_t* image) {
    // Only RGB24 image surfaces are accepted.
    if (cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(image) != CAIRO_FORMAT_RGB24)
        return std::nullopt;
    Bytes pdf;
    // The page has the image's pixel size, so painting at the origin fills exactly the page.
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
        AppendToBytes, &pdf, cairo_image_surface_get_width(image), cairo_image_surface_get_height(image));
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* source = PictureSource(image);
    cairo_set_source(cr, source);
    // cairo_set_source keeps its own reference, so the pattern can be released at once.
    cairo_pattern_destroy(source);
    cairo_paint(cr);
    cairo_show_page(cr);
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool written = drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!written) return std::nullopt;

    const std::optional<CrossReference> table = ReadCrossReference(pdf);
    if (!table) return std::nullopt;
    const std::optional<std::vector<ImageObject>> objects = FindImageObjects(pdf, *table);
    // Exactly one image object is expected; any other count is rejected.
    if (!objects || objects->size() != 1) return std::nullopt;
    const ImageObject& object = objects->front();
    PdfImageStream stream;
    // Only the dictionary entries after the /Length reference and the compressed data are kept;
    // the length is recomputed from data when spliced.
    stream.entries.assign(Text(pdf).substr(object.entriesBegin, object.entriesEnd - object.entriesBegin));
    stream.data.assign(pdf.begin() + object.dataBegin, pdf.begin() + object.dataEnd);
    return stream;
}

cairo_surface_t* MakePdfStandIn(int number) {
    // On failure the error surface is returned so the caller can read its status.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return surface;
    // Flush before writing to the data directly, and mark the surface dirty afterwards so cairo
    // sees the change.
    cairo_surface_flush(surface);
    // Grey, neither black nor white, so cairo writes the stand-in as 8-bit
    // grey and its first byte is the number.
    const auto level = static_cast<std::uint32_t>(std::clamp(number, 1, kMaxPdfStandIns));
    *reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface)) = level * 0x010101u;
    cairo_surface_mark_dirty(surface);
    return surface;
}

bool SpliceImageStreams(std::vector<std::uint8_t>& pdf, const std::vector<PdfImageStream>& streams) {
    const std::optional<CrossReference> table = ReadCrossReference(pdf);
    if (!table) return false;
    const std::optional<std::vector<ImageObject>> objects = FindImageObjects(pdf, *table);
    if (!objects) return false;
    const std::string_view all = Text(pdf);
    // found rejects two image objects carrying the same number.
    std::vector<bool> found(streams.size(), false);
    std::vector<std::string> lengths;
    lengths.reserve(objects->size());
    std::vector<Splice> splices;
    for (const ImageObject& object : *objects) {
        const std::string_view entries = all.substr(object.entriesBegin, object.entriesEnd - object.entriesBegin);
        const std::optional<std::uint8_t> number =
            FirstByte(pdf.data() + object.dataBegin, object.dataEnd - object.dataBegin);
        // Every image in the PDF must be a 1x1 8-bit grey picture whose number is in
        // 1..streams.size() and unused; any other image fails the whole splice. A stream that no
        // image claims is not an error.
        if (EntryValue(entries, "/Width ") != "1" || EntryValue(entries, "/Height ") != "1" ||
            EntryValue(entries, "/ColorSpace ") != "/DeviceGray" || EntryValue(entries, "/BitsPerComponent ") != "8" ||
            !number || *number < 1 || *number > streams.size() || found[*number - 1])
            return false;
        found[*number - 1] = true;
        const PdfImageStream& image = streams[*number - 1];
        // lengths was reserved for every object, so push_back never reallocates and the views of
        // lengths.back() held by splices stay valid.
        lengths.push_back(std::to_string(image.data.size()));
        const std::string_view data(reinterpret_cast<const char*>(image.data.data()), image.data.size());
        // Three splices per image: its dictionary entries, its stream data and the digits of its
        // length object.
        splices.push_back({object.entriesBegin, object.entriesEnd, image.entries});
        splices.push_back({object.dataBegin, object.dataEnd, data});
        splices.push_back({object.lengthBegin, object.lengthEnd, lengths.back()});
    }
    // Length objects lie elsewhere in the file, so the splices are sorted by start before use.
    std::sort(splices.begin(), splices.end(), [](const Splice& a, const Splice& b) { return a.begin < b.begin; });
    for (std::size_t i = 1; i < splices.size(); ++i) {
        // Overlapping splices are rejected, since Spliced copies assuming they are apart.
        if (splices[i].begin < splices[i - 1].end) return false;
    }
    // Every splice must end before the table entries, which Spliced overwrites at their shifted
    // place.
    if (!splices.empty() && splices.back().end > table->entriesBegin) return false;
    // pdf is replaced only when every check has passed; on false it is left as it was.
    pdf = Spliced(pdf, splices, *table);
    return true;
}

}  // namespace platform
