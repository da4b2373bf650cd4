/*
 * Drives an in-memory platform::xlsx workbook through the operation set of a spreadsheet
 * automation driver. The constructor chains LaunchExcel, SetVisible and NewWorkbook, so
 * application, workbook and worksheet are set together. Workbook and worksheet point into the
 * application, and ReleaseDispatch clears them before it resets the application. Each cell, format
 * and picture call checks worksheet first, and SaveAs checks workbook, so after Quit they return
 * false without touching anything.
 */
#include "framework/excel/XLAutomation.h"

#include "platform/text/cp1252.h"
#include "platform/uiservices/ui_services.h"

CXLAutomation::CXLAutomation() {
    LaunchExcel();
    SetVisible();
    NewWorkbook();
}

CXLAutomation::~CXLAutomation() { ReleaseDispatch(); }

bool CXLAutomation::LaunchExcel() {
    // Creates the application only when none exists, so a second call keeps the running one and
    // its workbooks; the result is true either way.
    if (!application) application = std::make_unique<platform::xlsx::Application>();
    return true;
}

bool CXLAutomation::SetVisible() { return application != nullptr; }

bool CXLAutomation::NewWorkbook() {
    if (!application) return false;
    workbook = &application->AddWorkbook();
    // With a freshly added one-sheet workbook, index 1 is that one sheet.
    worksheet = workbook->GetWorksheet(1);
    return true;
}

bool CXLAutomation::SetCellValue(int row, int column, const std::string& text, bool utf8) {
    // An empty text is refused before any conversion, so the cell keeps whatever value it had; a
    // cell out of range is refused by the worksheet's SetValue.
    if (!worksheet || text.empty()) return false;
    // The workbook stores its texts as XML: only characters XML allows. A
    // UTF-8 text (a path) keeps its UTF-8 sequences; only a byte that is not
    // UTF-8 is read as Windows-1252.
    return worksheet->SetValue(row, column,
                               platform::ToXmlSafeUtf8(utf8 ? text : platform::Cp1252ToUtf8(text)));
}

bool CXLAutomation::SetNumberFormat(int row, int column, const std::string& format) {
    if (!worksheet || format.empty()) return false;
    // The format goes through the same Windows-1252 to UTF-8 conversion as non-UTF-8 cell texts;
    // "@" passes unchanged.
    return worksheet->SetNumberFormat(row, column, platform::Cp1252ToUtf8(format));
}

bool CXLAutomation::InsertPicture(const std::string& file, int column, int row, double widthFactor,
                                  double heightFactor, double moveLeft, double moveTop) {
    // Both coordinates must be at least 1; the worksheet's InsertPicture takes row before column,
    // the reverse of this method's parameters.
    if (file.empty() || !worksheet || row < 1 || column < 1) return false;
    platform::xlsx::Picture* picture = worksheet->InsertPicture(file, row, column);
    if (!picture) return false;  // the insertion itself fails quietly

    const char* kBadFactor = "The scale factor must be a positive number.";
    const char* kBadMove = "The move must be a finite number.";
    // A zero factor in either direction skips both scalings, so (1.5, 0) leaves the picture at its
    // natural size; a negative factor reaches ScaleWidth, which refuses it, and the box names the
    // step that failed.
    if (widthFactor != 0.0 && heightFactor != 0.0) {
        if (!picture->ScaleWidth(widthFactor)) {
            ShowAutomationError("ScaleWidth", kBadFactor);
            return false;
        }
        if (!picture->ScaleHeight(heightFactor)) {
            ShowAutomationError("ScaleHeight", kBadFactor);
            return false;
        }
    }
    // A move of 0 is skipped, but NaN compares unequal to 0, so it reaches IncrementLeft, which
    // refuses it; after any of these failures the inserted picture stays in the sheet.
    if (moveLeft != 0.0 && !picture->IncrementLeft(moveLeft)) {
        ShowAutomationError("IncrementLeft", kBadMove);
        return false;
    }
    if (moveTop != 0.0 && !picture->IncrementTop(moveTop)) {
        ShowAutomationError("IncrementTop", kBadMove);
        return false;
    }
    return true;
}

bool CXLAutomation::SaveAs(const std::string& fileName, const std::string& password,
                           const std::string& writeResPassword, bool readOnlyRecommended, bool createBackup,
                           std::string* reason) {
    // A password, a write password or a backup request makes the save fail at once, with no file
    // written and reason left untouched; only the read-only recommendation is passed on.
    if (!workbook || !password.empty() || !writeResPassword.empty() || createBackup) return false;
    return workbook->SaveAs(fileName, {.readOnlyRecommended = readOnlyRecommended}, reason);
}

void CXLAutomation::Quit() {
    // Without an application there is nothing to release, so a second Quit does nothing.
    if (application) ReleaseDispatch();
}

void CXLAutomation::ReleaseDispatch() {
    // The raw pointers are cleared before their owner is destroyed, so neither is left pointing
    // into a released application.
    worksheet = nullptr;
    workbook = nullptr;
    application.reset();
}

void CXLAutomation::ShowAutomationError(const std::string& name, const std::string& description) {
    // An empty description is shown as "<<No Description>>"; the text is cut to 511 bytes and then
    // made valid UTF-8.
    const std::string text = name + ": " + (description.empty() ? "<<No Description>>" : description);
    platform::Ui().MessageBox("OLE Error", platform::ToValidUtf8(platform::Utf8LeftBytes(text, 511)),
                              platform::MsgButtons::Ok, platform::MsgIcon::Error);
}
