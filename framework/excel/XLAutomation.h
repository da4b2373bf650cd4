#pragma once
// The spreadsheet driver the report writers fill a workbook through. It keeps
// the operations of the automation driver the programs were written against
// (start the spreadsheet hidden, open a one-sheet workbook, write cells, set
// number formats, insert pictures, save, quit), carried out on the in-memory
// workbook of platform/xlsx, which is saved as an .xlsx file. The spreadsheet
// is therefore always available: the constructor cannot fail.
//
// Rows and columns count from 1. Texts are the program's Windows-1252 strings;
// they reach the sheet as UTF-8. File names are passed as they stand, and a
// cell may take one as its text (utf8).

#include <memory>
#include <string>

#include "platform/xlsx/workbook.h"

class CXLAutomation {
public:
    // Starts the spreadsheet, keeps it hidden and opens a new workbook of one
    // worksheet (LaunchExcel, SetVisible, NewWorkbook).
    CXLAutomation();
    virtual ~CXLAutomation();
    CXLAutomation(const CXLAutomation&) = delete;
    CXLAutomation& operator=(const CXLAutomation&) = delete;

    // Creates the spreadsheet application; true, and nothing done, when it runs.
    bool LaunchExcel();
    // The application always runs hidden; false when it is not running.
    bool SetVisible();
    // Adds a workbook of one worksheet to the application and makes it and
    // its first worksheet current; false without an application.
    bool NewWorkbook();

    // Puts a text into a cell. False, and nothing written, when there is no
    // worksheet, the text is empty or the cell is outside the sheet. With
    // utf8 the text is UTF-8 already (a file name) and is not converted.
    bool SetCellValue(int row, int column, const std::string& text, bool utf8 = false);
    // Sets a cell's number format ("@" is text). False, and nothing changed,
    // when there is no worksheet, the format is empty or the cell is outside.
    bool SetNumberFormat(int row, int column, const std::string& format);

    // Inserts a picture file (PNG or BMP) with its top-left corner on the cell
    // (note: column before row), then, when both factors are non-zero, scales
    // its width and height by them, and moves it by the given points. False
    // when the file name is empty, there is no worksheet, the row or column is
    // below 1, or the file is not a picture; a bad scale factor or move is
    // shown as an automation error and also gives false (the picture stays).
    bool InsertPicture(const std::string& file, int column, int row, double widthFactor, double heightFactor,
                       double moveLeft, double moveTop);

    // Saves the workbook under the file name, replacing an existing file
    // without asking. This writer cannot protect a workbook with a password
    // nor keep a backup copy: either asked for refuses the save. Failures are
    // not shown; the result tells them (true when the file was written), and
    // reason (if given) the system's reason why the file was not written.
    bool SaveAs(const std::string& fileName, const std::string& password, const std::string& writeResPassword,
                bool readOnlyRecommended, bool createBackup, std::string* reason = nullptr);

    // Closes the spreadsheet: releases the application with its workbooks,
    // saved or not. Nothing happens when it is not running.
    void Quit();
    // Releases the application, worksheet and workbook.
    void ReleaseDispatch();

    // The automation error box: "OLE Error", stop icon, "<name>: <description>"
    // (at most 511 characters).
    void ShowAutomationError(const std::string& name, const std::string& description);

    std::unique_ptr<platform::xlsx::Application> application;  // null when not running
    platform::xlsx::Workbook* workbook = nullptr;               // the workbook NewWorkbook opened
    platform::xlsx::Worksheet* worksheet = nullptr;             // its first worksheet
};
