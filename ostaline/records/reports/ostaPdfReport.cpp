/*
 * Builds the graph pages of the PDF report and appends them to an existing PDF. MakePdfPageHeader
 * turns the record's Windows-1252 fields into UTF-8 header texts. MakeGraphPage lays out one page
 * (logo, header table, footer, graph image) as a one-page PDF in memory. MakeGraphPages loads the
 * logo once, makes the pages concurrently and drops any that fail, and AppendGraphPages hands the
 * results to the viewer host for insertion into the target. StartMakingGraphPages runs the whole
 * making step in the background so the caller can append the pages later.
 */
#include "ostaline/records/reports/ostaPdfReport.h"

#include <algorithm>
#include <cstdio>
#include <future>
#include <memory>
#include <optional>

#include "framework/app/hcAppBase.h"
#include "framework/doc/hcPDFViewer.h"
#include "framework/doc/hcTest.h"
#include "framework/util/hcMessages.h"
#include "ostaline/records/record/ostaGlobals.h"
#include "platform/image/image_file.h"
#include "platform/pdf/pdf_document.h"
#include "platform/text/cp1252.h"

namespace {

// Page geometry in points, y upwards; images are placed by their upper left corner.
constexpr double kPageWidth = 612;
// US Letter size in points.
constexpr double kPageHeight = 792;
// Rects are {left, top, right, bottom}. The logo is 576 by 57.6 points hanging down from y 774,
// the graph is 540 by 576 between y 612 and 36, and the footer covers the bottom 36 points across
// the page.
constexpr platform::PdfRect kLogoRect{36, 774, 36 + 576, 774 - 57.6};
constexpr platform::PdfRect kGraphRect{36, 612, 36 + 540, 612 - 576};
constexpr platform::PdfRect kFooterRect{0, 36, 612, 0};
constexpr double kLeftLabelX = 36;
constexpr double kRightLabelX = 324;
constexpr double kValueOffset = 72;
// Header rows sit at y 702, 691.2, 680.4, 669.6 and 658.8. Labels are at x 36 and 324, and values
// 72 points to the right of them, at 108 and 396.
constexpr double kFirstRowY = 702;
constexpr double kRowStep = 10.8;
constexpr double kHeaderFontPoints = 7;

constexpr char kWebAddress[] = "www.halcyra.com";

// A fixed text field of a record, Windows-1252, as the page's UTF-8.
template <std::size_t N>
std::string PageText(const char (&field)[N]) {
    return platform::Cp1252ToUtf8(FieldText(field));
}

bool PlaceImage(platform::PdfPage& page, const platform::PdfImage& image, const platform::PdfRect& rect) {
    // Width is right minus left and height is top minus bottom, because y grows upwards.
    return page.PlaceImage(image, rect.left, rect.top, rect.right - rect.left, rect.top - rect.bottom);
}

// The header table: each pair's label, and its value 72 points to the right;
// the left column row by row, then the right column.
bool DrawHeader(platform::PdfPage& page, const ostaPdfPageHeader& header) {
    // Pair refers to the header's own strings, which outlive the loop.
    struct Pair {
        const char* label;
        const std::string& value;
    };
    const Pair left[] = {{"Filename:", header.fileName},
                         {"Company:", header.company},
                         {"Station:", header.station},
                         {"Circuit:", header.circuit},
                         {"Model:", header.model}};
    const Pair right[] = {{"Date/Time:", header.dateTime},
                          {"Manufacturer:", header.manufacturer},
                          {"SN:", header.serialNumber},
                          {"Operator:", header.operatorName},
                          {"Test:", header.testType}};
    // Every TextOut is tried even after one fails, because the call comes before the &&. The
    // result is false if any of them failed.
    bool good = true;
    for (auto [x, column] : {std::pair{kLeftLabelX, left}, std::pair{kRightLabelX, right}}) {
        for (int row = 0; row < 5; ++row) {
            double y = kFirstRowY - row * kRowStep;
            good = page.TextOut(x, y, column[row].label) && good;
            good = page.TextOut(x + kValueOffset, y, column[row].value) && good;
        }
    }
    return good;
}

}  // namespace

const char* PdfTestTypeName(unsigned shotType) {
    static const char* const kNames[] = {"OPEN",           "CLOSE",      "OPEN-CLOSE",       "CLOSE-OPEN",
                                         "OPEN-CLOSE-OPEN", "SLOW CLOSE", "STATIC RESISTANCE"};
    // A shotType of 7 or more gives the empty name.
    return shotType < std::size(kNames) ? kNames[shotType] : "";
}

ostaPdfPageHeader MakePdfPageHeader(const hcTest& test, const ostaGlobals& record) {
    const TestPlanRecord& plan = record.plan;
    ostaPdfPageHeader header;
    header.fileName = platform::NameForDisplay(test.fileName);
    // The date and the time are joined by one space.
    header.dateTime = PageText(record.shot.date) + " " + PageText(record.shot.time);
    header.company = PageText(plan.company);
    header.manufacturer = PageText(plan.manufacturer);
    header.station = PageText(plan.station);
    header.serialNumber = PageText(plan.serialNumber);
    header.circuit = PageText(plan.circuit);
    header.operatorName = PageText(plan.operatorName);
    header.model = PageText(plan.model);
    header.testType = PdfTestTypeName(record.shot.shotType);
    return header;
}

namespace {

// One graph page as a one-page PDF in memory; nullopt when the logo, the page
// image or the page could not be had.
std::optional<std::vector<std::uint8_t>> MakeGraphPage(const ostaPdfPageHeader& header, const std::string& version,
                                                       const platform::image::Image& logoPicture,
                                                       const ostaGraphPageImage& pageImage) {
    platform::PdfDocument document;
    document.SetInfo(platform::PdfInfoKind::Author, "Halcyra Instruments Inc.");
    document.SetInfo(platform::PdfInfoKind::Title, "Halcyra Tervo Test");
    document.SetInfo(platform::PdfInfoKind::Creator, "Halcyra Tervo");

    platform::PdfPage* page = document.AddPage(kPageWidth, kPageHeight);
    std::optional<platform::PdfImage> logo = platform::PdfImage::FromImage(logoPicture);
    // Without a page or a logo, this page is dropped.
    if (!page || !logo || !PlaceImage(*page, *logo, kLogoRect)) return std::nullopt;

    page->SaveState();
    // The header table and the footer use 7-point regular Arial in black.
    page->SetFont(platform::PdfFont{"Arial", 400, false}, kHeaderFontPoints);
    page->SetFillColor(platform::PdfColor{0, 0, 0});
    DrawHeader(*page, header);

    char versionLine[128];
    // snprintf cuts a long version so it fits the 128-byte line.
    std::snprintf(versionLine, sizeof versionLine, "Osta Software Version: %s", version.c_str());
    // The version line and the web line are centred in the footer rectangle.
    page->DrawText(kFooterRect, std::string(versionLine) + "\n" + kWebAddress, platform::PdfTextAlign::Center);

    // The picture just drawn when the caller has it, so it is not read back.
    std::shared_ptr<const platform::image::Image> picture = pageImage.picture;
    // The file is read from disk only when the caller passed no picture. A file that cannot be
    // read leaves picture null.
    if (!picture) {
        if (auto read = platform::image::LoadImageFile(pageImage.path))
            picture = std::make_shared<const platform::image::Image>(std::move(*read));
    }
    std::optional<platform::PdfImage> graph = platform::PdfImage::FromShared(picture);
    if (!graph || !PlaceImage(*page, *graph, kGraphRect)) return std::nullopt;
    return document.WriteToMemory();
}

}  // namespace

std::vector<ostaGraphPageImage> WithDrawnPictures(const std::vector<std::string>& pageImages,
                                                  const std::vector<ostaGraphPageImage>& drawn) {
    std::vector<ostaGraphPageImage> images;
    for (const std::string& path : pageImages) {
        // The first drawn entry with the same path supplies the picture. A path that was not drawn
        // gets null, so MakeGraphPage reads its file.
        auto found = std::find_if(drawn.begin(), drawn.end(), [&](const auto& image) { return image.path == path; });
        images.push_back({path, found != drawn.end() ? found->picture : nullptr});
    }
    return images;
}

ostaGraphPages MakeGraphPages(const ostaPdfPageHeader& header, const std::string& version,
                              const std::string& logoPath, const std::vector<ostaGraphPageImage>& images) {
    // The logo is decoded once and shared by every page; without it, no page is made.
    const std::optional<platform::image::Image> logo = platform::image::LoadImageFile(logoPath);
    if (!logo) return {};
    // Each page is made (its image compressed) on a thread of its own.
    std::vector<std::future<std::optional<std::vector<std::uint8_t>>>> making;
    for (const ostaGraphPageImage& image : images) {
        // The async|deferred policy lets the library choose, and a deferred page runs inside the
        // get() below. The lambda refers to header, version, logo and the caller's images; they
        // stay valid because every future is waited on before return.
        making.push_back(std::async(std::launch::async | std::launch::deferred,
                                    [&, image = &image] { return MakeGraphPage(header, version, *logo, *image); }));
    }
    ostaGraphPages pages;
    // Results are collected in order and failed pages are skipped. The list can be shorter than
    // images, but it has no gaps.
    for (auto& page : making) {
        if (auto made = page.get()) pages.push_back(std::move(*made));
    }
    return pages;
}

std::function<ostaGraphPages()> StartMakingGraphPages(ostaPdfPageHeader header, std::string version,
                                                      std::string logoPath, std::vector<ostaGraphPageImage> images) {
    // The arguments are moved into the task, which then owns them. The future is held in a
    // shared_ptr because std::function needs a copyable callable and std::future is move-only.
    auto making = std::make_shared<std::future<ostaGraphPages>>(std::async(
        std::launch::async | std::launch::deferred,
        [header = std::move(header), version = std::move(version), logoPath = std::move(logoPath),
         images = std::move(images)] { return MakeGraphPages(header, version, logoPath, images); }));
    // get() may be called only once on a future, so the returned function yields the pages once.
    // Under the deferred policy, the making runs during that call.
    return [making] { return making->get(); };
}

int AppendGraphPages(const std::string& target, const ostaGraphPages& pages, hcPDFViewer& viewer) {
    // Returns 0 both when there is nothing to append and when InsertPages fails; otherwise it
    // returns the number of pages given.
    if (pages.empty() || !viewer.InsertPages(target, pages)) return 0;
    return static_cast<int>(pages.size());
}

int AppendGraphPagesTold(const std::string& target, const ostaGraphPages& pages, std::size_t requested,
                         hcPDFViewer& viewer) {
    // When no page images were asked for, this counts as success and the target is not touched.
    if (requested == 0) return 1;
    // The pages that were made go in even when others could not be.
    if (!pages.empty() && AppendGraphPages(target, pages, viewer) != static_cast<int>(pages.size())) {
        ShowWarning("Unable to add the graph pages to %s", platform::NameForDisplay(target).c_str());
        return 0;
    }
    if (pages.size() != requested) {
        ShowWarning("The report %s lacks %zu of its %zu graph pages: their pictures or the report logo cannot be read",
                    platform::NameForDisplay(target).c_str(), requested - pages.size(), requested);
        return 0;
    }
    return 1;
}

int WriteGraphPagesPdf(const ostaPdfPageHeader& header, const std::string& version, const std::string& logoPath,
                       const std::string& target, const std::vector<ostaGraphPageImage>& images,
                       hcPDFViewer& viewer) {
    return AppendGraphPages(target, MakeGraphPages(header, version, logoPath, images), viewer);
}

int WriteGraphPagePdf(const ostaPdfPageHeader& header, const std::string& version, const std::string& logoPath,
                      const std::string& target, const std::string& pageImage, hcPDFViewer& viewer) {
    // Maps the count to 1 only when exactly the one page went in.
    return WriteGraphPagesPdf(header, version, logoPath, target, {{pageImage, nullptr}}, viewer) == 1 ? 1 : 0;
}

int WritePdfReports(const hcTest& test, const ostaGlobals& record, const std::string& target,
                    const std::vector<ostaGraphPageImage>& images, hcPDFViewer& viewer) {
    const hcAppBase& app = hcGetApp();
    // The header comes from the test and the record; the version and the logo path come from the
    // application object.
    return WriteGraphPagesPdf(MakePdfPageHeader(test, record), app.Version, app.AppLogo, target, images, viewer);
}

int WritePdfReport(const hcTest& test, const ostaGlobals& record, const std::string& target,
                   const std::string& pageImage, hcPDFViewer& viewer) {
    return WritePdfReports(test, record, target, {{pageImage, nullptr}}, viewer) == 1 ? 1 : 0;
}
