// Ostaline's forms of a shot file, for the tables that compare them with
// Tickwell's: its test object reads the file with its own analysis.

#include "ostaline/records/reports/ostaTest.h"
#include "tickwell/report/tests/report_forms.h"

namespace report_forms {

std::vector<NamedForm> OstalineForms(const std::string& shotPath, const std::string& dir) {
    std::vector<NamedForm> forms;
    ostaTest ostaline;
    EXPECT_EQ(ostaline.Load(shotPath), 1);
    EXPECT_EQ(ostaline.ExportXml(dir + "/OSTA1.xml", nullptr), 1);
    AddXmlAndPdf("Ostaline's", true, dir + "/OSTA1.xml", dir + "/OSTA1.pdf", forms);
    EXPECT_EQ(ostaline.ExportExcel(dir + "/OSTA1.xlsx", nullptr), 1);
    if (const auto book = xlsx_testing::ReadXlsx(dir + "/OSTA1.xlsx"))
        forms.push_back({"Ostaline's workbook", true, TestWorkbookForm(book->sheets[0], ostaline.results.contactCount)});
    else
        ADD_FAILURE() << "no workbook of Ostaline's";
    return forms;
}

}  // namespace report_forms
