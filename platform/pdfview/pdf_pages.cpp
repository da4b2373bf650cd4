#include "platform/pdfview/pdf_pages.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>

#include "platform/image/image_file.h"

namespace platform {

namespace {

// qpdf reports damaged input by exceptions; warnings about repaired damage are
// not ours to print.
void Load(QPDF& pdf, const std::string& path) {
    pdf.setSuppressWarnings(true);
    pdf.processFile(path.c_str());
}

void AppendPages(QPDF& into, QPDF& from) {
    QPDFPageDocumentHelper intoPages(into);
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(from).getAllPages()) intoPages.addPage(page, false);
}

// Written straight into a temporary file beside the target (not first into
// memory, a copy of the whole document): the target is only replaced by a
// complete file.
bool WriteReplacing(QPDF& pdf, const std::string& path) {
    return image::WriteFileReplacingWith(path, [&pdf, &path](std::FILE* file) {
        QPDFWriter writer(pdf);
        writer.setOutputFile(path.c_str(), file, false);
        writer.write();
        return true;
    });
}

}  // namespace

bool InsertPages(const std::string& target, const std::string& source) {
    try {
        QPDF into;
        Load(into, target);
        QPDF from;
        Load(from, source);
        AppendPages(into, from);
        return WriteReplacing(into, target);
    } catch (const std::exception&) {
        return false;
    }
}

bool InsertPages(const std::string& target, std::span<const std::vector<std::uint8_t>> sources) {
    try {
        QPDF into;
        Load(into, target);
        // The sources' objects are copied when the target is written: they live until then.
        std::vector<std::unique_ptr<QPDF>> read;
        for (const std::vector<std::uint8_t>& source : sources) {
            auto from = std::make_unique<QPDF>();
            from->setSuppressWarnings(true);
            try {
                from->processMemoryFile("page", reinterpret_cast<const char*>(source.data()), source.size());
                AppendPages(into, *from);
            } catch (const std::exception&) {
                continue;
            }
            read.push_back(std::move(from));
        }
        return !read.empty() && WriteReplacing(into, target);
    } catch (const std::exception&) {
        return false;
    }
}

int PdfPageCount(const std::string& path) {
    try {
        QPDF pdf;
        Load(pdf, path);
        return static_cast<int>(QPDFPageDocumentHelper(pdf).getAllPages().size());
    } catch (const std::exception&) {
        return -1;
    }
}

}  // namespace platform
