// The contact sections of the results report: the results block by shot
// type, the contact timing tables, the live/dead and resistor on-time tables,
// the CT channel line and the CT touch and wipe table of a slow close.

#include <algorithm>
#include <cmath>

#include "ostaline/records/reports/ostaReportValues.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/testobject/twReportContacts.h"
#include "tickwell/report/ResultsReport.h"

namespace tickwell {

namespace {

// The shared report values of the contacts: their times and on-times read
// as in the test object's reports.
ReportValues ContactValues(const AnalysisResults& results) {
    // A fresh set is filled on every call from the results and the current g_testPlan, so each
    // table reads the plan as it stands.
    ReportValues values;
    FillContactReportValues(results, g_testPlan, values);
    return values;
}

// A table's title, heading and first row stand together on a printed sheet.
constexpr int kTableHeadRows = 3;

}  // namespace

// r is the drawing row and lines is the count reported to the caller. n receives each writer's row
// count, and advance moves both by it. Each Band marks where a printed sheet may break, keeping a
// table's head rows together.
void ResultsReport::DrawScreenLayout(int row, int& lines) {
    const AnalysisResults& res = *results_;
    int r = row;
    lines = 0;
    int n = 0;
    auto advance = [&](int by) {
        r += by;
        lines += by;
    };
    // A single open or close: the contact table with its wipe column, then the CT channel line
    // under a rule, then the resistor table with the resistor on-times beside it at column 58.
    if (res.shotType == kShotOpen || res.shotType == kShotClose) {
        const int operation = res.shotType == kShotOpen ? kReportOpen : kReportClose;
        sink_->Band(r, kTableHeadRows);
        WriteContactTable(operation, false, true, r, 4, 0, n);
        advance(n);
        // The rule and the CT line are kept together on one sheet. The rule's row moves r but is
        // not added to lines.
        sink_->Band(r, 2);
        sink_->Rule(r);
        r += 1;
        WriteCtChannelAnalysis(r, n);
        advance(n);
        // This branch tests the shot state's resistor flag, while the other shot types test the
        // one in the results.
        if (g_shotState.resistorFlag) {
            // One more kept row than a table's head, because the rule above the table stands with
            // it.
            sink_->Band(r, kTableHeadRows + 1);
            sink_->Rule(r);
            advance(1);
            WriteContactTable(operation, true, false, r, 4, 0, n);
            WriteLiveDeadTable(kLiveDeadResistors, r, 58, 0);
            advance(n);
        }
    } else if (res.shotType == kShotOpenClose || res.shotType == kShotCloseOpen) {
        // Both operations share rows, at columns 4 and 58, with the live/dead table at 113. Only
        // the first table's count moves the rows, and the extra row left after it takes the rule
        // drawn at r - 1.
        const int first = res.startsClosed ? kReportOpen : kReportClose;
        const int second = first == kReportOpen ? kReportClose : kReportOpen;
        int unused = 0;
        sink_->Band(r, kTableHeadRows);
        WriteContactTable(first, false, false, r, 4, 0, n);
        WriteContactTable(second, false, false, r, 58, 0, unused);
        WriteLiveDeadTable(kLiveDeadContacts, r, 113, 0);
        advance(n + 1);
        if (res.resistorFlag) {
            sink_->Rule(r - 1);
            sink_->Band(r, kTableHeadRows);
            WriteContactTable(first, true, false, r, 4, 0, n);
            WriteContactTable(second, true, false, r, 58, 0, unused);
            WriteLiveDeadTable(kLiveDeadResistors, r, 113, 0);
            advance(n);
        }
    } else if (res.shotType == kShotOpenCloseOpen) {
        // Printed pages use narrower gaps between the three tables than the screen.
        const int c1 = Printing() ? 54 : 58;
        const int c2 = Printing() ? 103 : 113;
        // Only the contact call marks its own band; the resistor call's band is marked at the rule
        // before it.
        auto threeTables = [&](bool resistors) {
            int unused = 0;
            if (!resistors) sink_->Band(r, kTableHeadRows);
            WriteContactTable(kReportOpen, resistors, false, r, 4, 0, n);
            WriteContactTable(kReportClose, resistors, false, r, c1, 0, unused);
            WriteContactTable(kReportReopen, resistors, false, r, c2, 0, unused);
            advance(n);
        };
        threeTables(false);
        if (res.resistorFlag) {
            sink_->Band(r, kTableHeadRows + 1);
            sink_->Rule(r);
            advance(1);
            threeTables(true);
        }
        // WriteLiveDeadTable reports no row count, so each advance reuses n from the last contact
        // table. That table covers the same contact rows plus its two delta rows.
        sink_->Band(r, kTableHeadRows + 1);
        sink_->Rule(r);
        advance(1);
        WriteLiveDeadTable(kLiveDeadContacts, r, 4, 0);
        WriteLiveDeadTable(kLiveDeadContacts2, r, c1, 0);
        advance(n);
        sink_->Band(r, kTableHeadRows);
        WriteLiveDeadTable(kLiveDeadResistors, r, 4, 0);
        WriteLiveDeadTable(kLiveDeadResistors2, r, c1, 0);
        advance(n);
    }
    // The closing rule is counted in lines but does not move r.
    sink_->Rule(r);
    lines += 1;
}

// Worked example: a single open with wipe in a shot without resistors, at c = 4. Headings start at
// 4, 10, 19, 32, 43 and 60; values end at 6, 12, 27, 37, 51 and 67.
void ResultsReport::WriteContactTable(int operation, bool resistors, bool showWipe, int row, int c, int firstEntry,
                                      int& lines) {
    const AnalysisResults& res = *results_;
    const std::string title = ContactSectionTitle(operation, resistors);
    const std::string wipeHeading = showWipe ? ReportFormat("WIPE(%s)", g_distanceUnit) : std::string();
    // The P/F column appears only in a single-operation contact table. Bounce appears only when
    // the shot has no resistors at all, so a resistor shot's contact table drops it too.
    const bool hasMark = !res.multiOperation && !resistors;
    const bool hasBounce = !resistors && !g_shotState.resistorFlag;

    // The columns the table has: headings start at their stops, values end at theirs.
    std::vector<TabStop> headingTabs{{c, 1}};
    std::vector<TabStop> rowTabs{{c + 2, 0}};
    std::string heading = "CHA";
    int headingColumn = c;
    int valueColumn = c + 2;
    auto addColumn = [&](const char* name, int headingStep, int valueStep) {
        headingColumn += headingStep;
        valueColumn += valueStep;
        headingTabs.push_back({headingColumn, 1});
        rowTabs.push_back({valueColumn, 0});
        heading += std::string("\t") + name;
    };
    if (hasMark) addColumn("P/F", 6, 6);
    addColumn("TIME(ms)", 9, 15);
    addColumn("CYCLE", 13, 10);
    if (hasBounce) addColumn("BOUNCE(ms)", 11, 14);
    if (showWipe) addColumn(wipeHeading.c_str(), 17, 16);

    // The worksheet has a mark column wherever the wipe is shown too.
    const bool excelMark = hasMark || showWipe;
    // The text heading is chosen by the mark alone: with a mark it always names BOUNCE and the
    // wipe heading, which is empty when the wipe is not shown.
    if (textMode_) {
        Emit(title + "\n\n");
        if (hasMark)
            Emit(ReportFormat("\tCHA\tP/F\tTIME(ms)\tCYCLE\tBOUNCE(ms)\t%s\n", wipeHeading.c_str()));
        else
            Emit(ReportFormat("\tCHA\tTIME(ms)\tCYCLE\t%s\n", wipeHeading.c_str()));
    } else if (excelMode_) {
        // The worksheet row is skipped without writing, leaving a blank row before each table's
        // title.
        ++excelRow_;
        ExcelRow({resistors ? "RESISTOR:" : "CONTACT:", ContactOperationName(operation)});
        std::vector<std::string> heading{"CHA"};
        if (excelMark) heading.push_back("P/F");
        heading.insert(heading.end(), {"MS", "CYCLE"});
        if (hasBounce) heading.push_back("BOUNCE");
        if (showWipe) heading.push_back("WIPE");
        ExcelRow(heading);
    } else {
        Text(row, c, title);
        Tabbed(row + 1, headingTabs, heading);
    }
    // The title and heading take the first two rows, and each contact row adds one.
    lines = 2;

    const ReportValues values = ContactValues(res);
    const int count = TableRows();
    // The white background runs from the first contact row over count rows, out to 3 columns past
    // the last value column's end.
    if (OnScreen()) sink_->FillTableBackground(c, row + 2, valueColumn + 3, row + 2 + count);
    // Row i is drawn at row + 2 + i whatever firstEntry is, so a later first entry leaves its
    // earlier rows empty.
    for (int i = firstEntry; i < count; ++i) {
        const ContactResult& contact = res.contacts[i];
        const ReportContact& shown = values.contacts[i];
        const int channel = static_cast<int>(contact.code);
        const ContactTimeReading reading = ReadContactTime(values, shown, operation, resistors);
        // Resistor tables, and readings without a mark, show a blank in the mark cell.
        const char mark = resistors || !*reading.mark ? ' ' : *reading.mark;
        const std::string& time = reading.time;
        const std::string& cycles = reading.cycles;
        // A resistor shot has no bounce and a multi-operation shot no wipe:
        // their cells stay blank where a form keeps the column.
        const std::string bounce = hasBounce ? BounceText(shown, operation) : std::string();
        const std::string wipe = res.multiOperation ? std::string() : WipeText(values, shown, operation);
        if (excelMode_) {
            std::vector<std::string> cells{ReportFormat("%d", channel)};
            if (excelMark) cells.push_back(std::string(1, mark));
            cells.insert(cells.end(), {time, cycles});
            if (hasBounce) cells.push_back(bounce);
            if (showWipe) cells.push_back(wipe);
            ExcelRow(cells);
        } else if (textMode_) {
            // Text rows are chosen by the wipe first, then the mark, then resistors, each with its
            // own fixed widths so the columns line up under TABs.
            if (showWipe)
                Emit(ReportFormat("\t%2d\t%c\t%7s\t%5s\t%5s\t%5s \n", channel, mark, time.c_str(), cycles.c_str(),
                                  bounce.c_str(), wipe.c_str()));
            else if (hasMark)
                Emit(ReportFormat("\t%2d\t%c\t%7s\t%5s\t%5s\t \n", channel, mark, time.c_str(), cycles.c_str(),
                                  bounce.c_str()));
            else if (!resistors)
                Emit(ReportFormat("\t%2d\t%7s\t%5s\t%5s\t%s\n", channel, time.c_str(), cycles.c_str(), bounce.c_str(),
                                  "      "));
            else
                Emit(ReportFormat("\t%2d\t%7s\t%5s\t%s\n", channel, time.c_str(), cycles.c_str(), ""));
        } else {
            std::string text = ReportFormat("%2d", channel);
            if (hasMark) text += ReportFormat("\t%c", mark);
            text += ReportFormat("\t%7s\t%5s", time.c_str(), cycles.c_str());
            if (hasBounce) text += ReportFormat(hasMark ? "\t%6s" : "\t%5s", bounce.c_str());
            if (showWipe) text += ReportFormat("\t%5s", wipe.c_str());
            Tabbed(row + 2 + i, rowTabs, text);
        }
        lines += 1;
    }

    // The spread runs over every contact, also those an on-screen table leaves out.
    const SpreadReading spread = ReadSectionSpread(values, operation, resistors);
    const std::string& deltaText = spread.text;
    const char* deltaMark = spread.mark;
    if (textMode_) {
        Emit(ReportFormat("Delta Time: %s  %s\n", deltaText.c_str(), deltaMark));
    } else if (excelMode_) {
        // The worksheet again leaves a blank row, this time before the delta row.
        ++excelRow_;
        ExcelRow({"Delta:", deltaText, deltaMark});
    } else {
        // The delta line comes after one blank row: with 3 contacts, lines goes from 5 to 7, the
        // contact rows are row+2 to row+4, and the delta sits on row+6.
        lines += 2;
        Text(row + lines - 1, c,
             res.multiOperation ? ReportFormat("Delta Time(ms): %s", deltaText.c_str())
                                : ReportFormat("Delta Time(ms): %s  (P/F) = %s", deltaText.c_str(), deltaMark));
    }
}

// Draws or writes only; text mode gets nothing here, and the caller moves its rows by a contact
// table's count.
void ResultsReport::WriteLiveDeadTable(int kind, int row, int c, int firstEntry) {
    if (textMode_) return;
    const AnalysisResults& res = *results_;
    const bool single = !res.multiOperation;
    // Only the live/dead contact table of a single-operation shot has no P/F column.
    const bool hasMark = !(single && kind == kLiveDeadContacts);
    // The on-times, their limits and the dead or live title of the table
    // kinds are the shared report rules': kinds are their table numbers.
    const ReportValues values = ContactValues(res);
    const std::string title = OnTimeTitle(values, kind);
    if (excelMode_) {
        ++excelRow_;
        ExcelRow({title});
        ExcelRow(hasMark ? std::vector<std::string>{"CHA", "P/F", "TIME(ms)", "CYCLE"}
                         : std::vector<std::string>{"CHA", "TIME(ms)", "CYCLE"});
    } else {
        // keepMetrics keeps rows and columns on the body font's metrics while the title is drawn
        // in its own font, so its place matches the columns around it.
        sink_->SelectFont(kReportTableTitleFont, true);
        Text(row, c, title);
        sink_->SelectFont(kReportBodyFont, true);
        if (hasMark)
            Tabbed(row + 1, {{c, 1}, {c + 6, 1}, {c + 12, 1}, {c + 25, 1}}, "CHA\tP/F\tTIME(ms)\tCYCLE");
        else
            Tabbed(row + 1, {{c, 1}, {c + 6, 1}, {c + 19, 1}}, "CHA\tTIME(ms)\tCYCLE");
    }

    const int count = TableRows();
    // The background reaches 7 columns past the last heading stop: 25 or 19 past c, depending on
    // the mark column.
    if (OnScreen()) sink_->FillTableBackground(c, row + 2, (hasMark ? c + 25 : c + 19) + 7, row + 2 + count);
    for (int i = firstEntry; i < count; ++i) {
        const ContactResult& e = res.contacts[i];
        const OnTimeRow on = OnTimeRowOf(values, values.contacts[i], kind);
        if (excelMode_) {
            std::vector<std::string> cells{ReportFormat("%d", static_cast<int>(e.code))};
            if (hasMark) cells.push_back(on.mark);
            cells.insert(cells.end(), {on.time, on.cycles});
            ExcelRow(cells);
            continue;
        }
        const int y = row + 2 + i;
        // Each value ends 11 columns past its heading's start: channel at c+2, mark at c+8, time
        // at c+19 or c+13, cycles at c+30 or c+24.
        sink_->RightAlignedCell(y, c + 2, ReportFormat("%d", static_cast<int>(e.code)));
        if (hasMark) sink_->RightAlignedCell(y, c + 8, on.mark);
        sink_->RightAlignedCell(y, hasMark ? c + 19 : c + 13, on.time);
        sink_->RightAlignedCell(y, hasMark ? c + 30 : c + 24, on.cycles);
    }
}

void ResultsReport::WriteCtChannelAnalysis(int row, int& lines) {
    // The CT line takes one row and prints the coil start time with three decimals.
    Text(row, 4, ReportFormat("CT CHANNEL ANALYSIS: %3.3lf (ms)", results_->coilStartTime));
    lines = 1;
}

std::vector<std::string> ResultsReport::TouchWipeRows() const {
    std::vector<std::string> rows{"CHAN\tCT TOUCH\tCT WIPE"};
    const ReportValues values = ContactValues(*results_);
    // rows[k] belongs to channel k whether or not it was recorded, found by searching every
    // contact's channel number; the touch and wipe table draws row i by that index.
    for (int k = 1; k <= 3; ++k) {
        const bool recorded = std::any_of(values.contacts.begin(), values.contacts.end(),
                                          [k](const ReportContact& contact) { return contact.channel == k; });
        if (!recorded) {
            rows.emplace_back();
            continue;
        }
        // The distance unit is added only to a text that has a value, so a blank cell stays blank.
        const auto withUnit = [](const std::string& text) { return text.empty() ? text : text + " " + g_distanceUnit; };
        rows.push_back(ReportFormat("  %d\t%s\t%s", k, withUnit(SlowCloseTouchText(values, k)).c_str(),
                                    withUnit(SlowCloseWipeText(values, k)).c_str()));
    }
    return rows;
}

void ResultsReport::WriteCtTouchWipe() {
    // The table starts at a fixed row rather than below the header: row 20 on a printed page, row
    // 15 on the screen.
    const int start = Printing() ? 20 : 15;
    const std::vector<TabStop> tabs{{20, 1}, {30, 1}, {45, 1}};
    const std::vector<std::string> rows = TouchWipeRows();
    Tabbed(start, tabs, rows[0]);
    Text(start + 1, 13, "_____________________________________________");
    // The channel k row goes on start + 1 + k, so an unrecorded channel leaves its row empty and
    // the others keep their places.
    for (int i = 1; i <= 3; ++i)
        if (!rows[i].empty()) Tabbed(start + 1 + i, tabs, rows[i]);
}

}  // namespace tickwell
