/*
 * Builds a small PDF in memory, one object at a time: the catalog, the page tree, then a page
 * object and a content stream for each size given. The objects are joined while their byte offsets
 * are recorded, and the cross-reference table and trailer are written from those offsets.
 */
#include "testsupport/common/outsized_inputs.h"

#include <cstdio>
#include <vector>

namespace testsupport {

std::string PagesPdf(const std::vector<PdfPageSize>& pages) {
    // Object 1 is the catalog and object 2 the page tree. The tree's slot stays empty until every
    // page's number is known.
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
    std::string kids;
    for (const PdfPageSize& page : pages) {
        char box[128];
        std::snprintf(box, sizeof box, "0 0 %.0f %.0f", page.widthPoints, page.heightPoints);
        const std::string content = std::string("1 0 0 rg ") + box + " re f\n";
        // Object numbers are one more than the slot index. The first page becomes object 3 and its
        // contents object 4, the second page 5 and 6, and so on.
        const std::size_t number = objects.size() + 1;
        kids += (kids.empty() ? "" : " ") + std::to_string(number) + " 0 R";
        objects.push_back(std::string("<< /Type /Page /Parent 2 0 R /MediaBox [") + box + "] /Contents " +
                          std::to_string(number + 1) + " 0 R /Resources << >> >>");
        objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>";
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // The count is one more than the number of objects because of the free entry for object 0.
    // Each offset is padded to ten digits, so every entry has the same fixed width.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

std::string OnePagePdf(double widthPoints, double heightPoints) { return PagesPdf({{widthPoints, heightPoints}}); }

}  // namespace testsupport
