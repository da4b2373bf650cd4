#include "tools/hcReportExport/exporter.h"

#include <sys/stat.h>

#include <algorithm>
#include <future>
#include <memory>
#include <optional>

#include "platform/image/image_file.h"
#include "tools/hcReportExport/file_read.h"
#include "tools/hcReportExport/pdf_writer.h"
#include "tools/hcReportExport/report_reader.h"
#include "tools/hcReportExport/report_schema.h"

namespace report {

namespace {

bool IsReadableFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The logo and the page images; one that cannot be read is left out with a
// warning (the layout then says so on its page).
// The files are read and decoded in parallel: page images are megabytes each.
ImageStore LoadImages(const Report& r, std::string& messages) {
    std::vector<std::string> paths;
    if (!r.logo.empty()) paths.push_back(r.logo);
    for (const PageImage& image : r.images) {
        if (std::find(paths.begin(), paths.end(), image.path) == paths.end()) paths.push_back(image.path);
    }
    struct Loaded {
        std::optional<platform::image::Image> image;
        std::string error;
    };
    std::vector<std::future<Loaded>> loading;
    for (const std::string& path : paths) {
        loading.push_back(std::async(std::launch::async | std::launch::deferred, [&path] {
            Loaded loaded;
            loaded.image = platform::image::LoadImageFile(path, &loaded.error);
            return loaded;
        }));
    }
    ImageStore images;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        Loaded loaded = loading[i].get();
        const std::string& path = paths[i];
        if (loaded.image)
            images.emplace(path, std::move(*loaded.image));
        else
            messages += "warning: " +
                        (loaded.error.find(path) == std::string::npos ? path + ": " + loaded.error : loaded.error) +
                        "\n";
    }
    return images;
}

}  // namespace

int ExportReport(const std::string& templatePath, const std::string& schemaPath, const std::string& xmlPath,
                 const std::string& pdfPath, std::string& messages) {
    for (const std::string* input : {&templatePath, &schemaPath, &xmlPath}) {
        if (!IsReadableFile(*input)) {
            messages += "cannot read " + *input + "\n";
            return kExitMissingInput;
        }
    }
    std::string error;
    Template layout;
    if (!ReadTemplate(templatePath, layout, error)) {
        messages += error + "\n";
        return kExitBadTemplate;
    }
    // The report is read once, then checked and parsed from memory.
    std::string xml;
    if (!ReadWholeFile(xmlPath, xml, error)) {
        messages += error + "\n";
        return kExitMissingInput;
    }
    const std::unique_ptr<Schema> schema = Schema::Load(schemaPath, error);
    if (!schema || !schema->Validate(xml, xmlPath, error)) {
        messages += error;
        return kExitInvalidReport;
    }
    Report model;
    if (!ParseReport(xml, ReportFolder(xmlPath), model, error)) {
        messages += error + "\n";
        return kExitInvalidReport;
    }
    const ImageStore images = LoadImages(model, messages);
    const CairoTextMeasurer measurer;
    const std::vector<Page> pages = LayOutReport(model, layout, images, measurer);
    if (!WritePdf(pdfPath, pages, layout, images, error)) {
        messages += error + "\n";
        return kExitWriteFailed;
    }
    // A report without a graph page it names is not the report asked for,
    // although its page says what is missing.
    for (const PageImage& image : model.images) {
        if (images.find(image.path) == images.end()) return kExitMissingImage;
    }
    return kExitWritten;
}

}  // namespace report
