#include "tools/hcReportExport/exporter.h"

#include <sys/stat.h>

#include "platform/image/image_file.h"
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
ImageStore LoadImages(const Report& r, std::string& messages) {
    ImageStore images;
    std::vector<std::string> paths;
    if (!r.logo.empty()) paths.push_back(r.logo);
    for (const PageImage& image : r.images) paths.push_back(image.path);
    for (const std::string& path : paths) {
        if (images.count(path)) continue;
        std::string error;
        if (auto image = platform::image::LoadImageFile(path, &error))
            images.emplace(path, std::move(*image));
        else
            messages += "warning: " + (error.find(path) == std::string::npos ? path + ": " + error : error) + "\n";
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
    if (!ValidateAgainstSchema(schemaPath, xmlPath, error)) {
        messages += error;
        return kExitInvalidReport;
    }
    Report model;
    if (!ReadReport(xmlPath, model, error)) {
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
    return kExitWritten;
}

}  // namespace report
