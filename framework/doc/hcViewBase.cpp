#include "framework/doc/hcViewBase.h"

#include "framework/app/hcAppBase.h"
#include "framework/doc/hcDocumentBase.h"
#include "framework/doc/hcTest.h"
#include "framework/util/hcMessages.h"
#include "framework/util/hcPaths.h"
#include "platform/text/cp1252.h"
#include "platform/uiservices/ui_services.h"

bool hcViewBase::ShowsReport() {
    hcDocumentBase* document = Document();
    return ViewerEnabled && document && document->HasReport;
}

int hcViewBase::ExportsOnOpen() { return ShowsReport() ? 1 : 0; }

bool hcViewBase::NeedsViewer() {
    return (ShowsReport() && hcGetApp().ReportViewEnabled) || ExportsOnOpen();
}

void hcViewBase::AutoExport(bool force) {
    hcDocumentBase* document = Document();
    if (IsOverlay || !document) return;
    hcAppBase& app = hcGetApp();
    // The user's export reports what the forms show, whether or not it is saved first.
    if (force && !document->StoreViewForms()) return;
    // The user's export of a changed shot: its reports would not be those of
    // the file, so saving it first is offered.
    if (force && document->IsModified() && !document->IsPlan) {
        switch (platform::Ui().MessageBox(app.AppTitle(), ExportOfChangesQuestion(document->TempReportPdfPath),
                                          platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question,
                                          platform::MsgAnswer::No)) {
            case platform::MsgAnswer::Yes:
                if (!document->SaveInPlace()) return;
                break;
            case platform::MsgAnswer::No:
                break;
            default:
                return;
        }
    }
    hcAutoExportSettings settings{app.AutoExportXml, app.AutoExportPdf, app.AutoExportExcel,
                                  app.ReportViewEnabled};
    hcExportFileTimes times;
    if (!force) {
        times.test = FileTimeSeconds(document->TestPath);
        // A new report logo outdates the reports: in a read-only install
        // only the mark of its change, not the template's time, says so.
        times.reportTemplate = LaterTime(FileTimeSeconds(JoinPath(app.InstallDir, app.GetReportTemplateName())),
                                         FileTimeSeconds(app.ReportLogoChangePath()));
        times.reportPdf = FileTimeSeconds(document->GetReportPdfPath());
        times.xml = FileTimeSeconds(document->XmlPath);
        times.excel = FileTimeSeconds(document->ExcelPath);
    }
    hcExportChoice choice = DecideAutoExport(settings, times, force);
    if (choice.Any()) {
        RunExportDialog(kProcessingTestMessage, choice);
    } else if (force) {
        // Asked for by the user: doing nothing must not look like success.
        platform::Ui().MessageBox(app.AppTitle(), NoExportFormatMessage(app.ExportSettingsPlace),
                                  platform::MsgButtons::Ok, platform::MsgIcon::Information);
    }
}

std::string ExportOfChangesQuestion(const std::string& tempReportPdf) {
    return "The test has changes that are not saved.\n\nSave it before the export? Yes saves it and exports its "
           "reports; No exports the reports of the changes, the report PDF to " +
           platform::NameForDisplay(tempReportPdf) + ".";
}

std::string NoExportFormatMessage(const std::string& settingsPlace) {
    return "Nothing was exported: no export format is ticked. Tick PDF, Xml or Excel in " + settingsPlace +
           " to turn the exports on.";
}

void hcViewBase::UpdateReport() {
    RunExportDialog(kUpdatingReportMessage, hcExportChoice{true, true, false});
}

int hcViewBase::SendPdfCommand(int flag) {
    if (ShowsReport()) Viewer.DocumentCommand(flag);
    return 1;
}

void hcViewBase::ShowPdfViewer() {
    if (ShowsReport()) Viewer.Show();
}

void hcViewBase::ClosePdf() {
    if (ShowsReport()) Viewer.CloseFile();
}

void hcViewBase::OpenReportPdf() {
    if (!ShowsReport()) return;
    std::string path = Document()->GetReportPdfPath();
    if (!path.empty()) Viewer.OpenFile(path);
}

int hcViewBase::RunExport(bool xml, bool pdf, bool excel) {
    hcDocumentBase* document = Document();
    if (IsOverlay || !document || !document->HasReport) return 1;

    int result = 1;
    bool xmlMade = true;
    if (xml || pdf) xmlMade = document->ExportXml(ExportingView()) != 0;
    if (!xmlMade) result = 0;
    // Without a PDF to make, nothing else would tell that the XML report is missing.
    if (!xmlMade && !pdf) {
        const hcTest* test = document->GetTest();
        const std::string reason = test && !test->exportFailure.empty() ? "\r\r" + test->exportFailure : "";
        ShowWarning("%s%s%s", kXmlReportNotWrittenMessage, platform::NameForDisplay(document->XmlPath).c_str(),
                    reason.c_str());
    }
    // The workbook needs no report PDF: it is written while the exporter
    // runs, and what went wrong with it is told after the PDF's messages.
    std::function<int()> finishExcel;
    if (excel) finishExcel = document->StartExcelExport(ExportingView());
    if (pdf) {
        // Without this test's XML report the exporter would lay out an old one,
        // and graph pages added to an old report would pass it off as new.
        bool pdfMade = false;
        std::function<int()> finishGraphPdf;
        if (xmlMade) {
            // The graph pages are made while the exporter makes the report PDF.
            if (!document->SkipGraphPages) finishGraphPdf = StartGraphPdf();
            pdfMade = document->MakeReportPdf() != 0;
        } else {
            ShowWarning("%s", document->XmlReportNotMadeText().c_str());
        }
        if (!pdfMade) {
            result = 0;
        } else if (finishGraphPdf && !finishGraphPdf()) {
            result = 0;
        }
    }
    if (finishExcel && !finishExcel()) result = 0;
    return result;
}

int hcViewBase::RunExportJob(const hcExportChoice& choice) {
    hcDocumentBase* document = Document();
    if (!document) return 0;
    if (document->IsOverlay && !AlwaysViewLevelExport()) {
        return document->GenerateReports(ExportingView());
    }
    return RunExport(choice.xml, choice.pdf, choice.excel);
}

void hcViewBase::InitialUpdate() {
    UpdateSelf(0);
    hcDocumentBase* document = Document();
    if (!document) return;
    document->RegisterView(this, GetViewFlags());
    if (ExportsOnOpen()) {
        AutoExport(false);
        document->ReportReady = 1;
        document->UpdateAllViewsWith(this, 0);
    }
    UpdateSelf(0);
}

void hcViewBase::UpdateViewer(int hint) {
    if (hint == kHintTestChanged || !ShowsReport() || !hcGetApp().ReportViewEnabled) return;
    Viewer.CloseFile();
    if (!Document()->ReportReady) return;
    Viewer.OpenFile(Document()->GetReportPdfPath());
    if (SettingsPending) {
        Viewer.ApplyViewSettings();
        Viewer.LoadState();
        SettingsPending = 0;
    }
}

void hcViewBase::SaveViewerState() {
    if (ShowsReport()) Viewer.SaveState();
}
