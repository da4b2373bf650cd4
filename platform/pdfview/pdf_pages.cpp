#include "platform/pdfview/pdf_pages.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdint>
#include <exception>
#include <span>

#include "platform/image/image_file.h"

namespace platform {

namespace {

// qpdf reports damaged input by exceptions; warnings about repaired damage are
// not ours to print.
void Load(QPDF& pdf, const std::string& path) {
    pdf.setSuppressWarnings(true);
    pdf.processFile(path.c_str());
}

}  // namespace

bool InsertPages(const std::string& target, const std::string& source) {
    try {
        QPDF into;
        Load(into, target);
        QPDF from;
        Load(from, source);
        QPDFPageDocumentHelper intoPages(into);
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(from).getAllPages()) {
            intoPages.addPage(page, false);
        }
        // Written in memory first: the target is only replaced by a complete file.
        QPDFWriter writer(into);
        writer.setOutputMemory();
        writer.write();
        auto buffer = writer.getBufferSharedPointer();
        return image::WriteFileReplacing(target, std::span<const std::uint8_t>(buffer->getBuffer(), buffer->getSize()));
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
