/*
 * Builds the XML report text from a ReportValues snapshot and writes it to disk only when every
 * part succeeded. Write emits reportinfo (file name, logo, graph-page images, dates, plan texts),
 * then reportdata and testplandata, then the contact and on-time sections the shot type chooses,
 * and finally travelinfo, all through writer_ into an in-memory string. Page images and a copied
 * logo are files beside the report, named by path or, when the path would not read back from XML
 * as written, by bare name. Failures found on the way go into failure_, and WriteXmlReport hands
 * that text to the caller.
 */
#include "ostaline/records/reports/ostaXmlReport.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "framework/util/hcPaths.h"
#include "ostaline/records/files/ostaReplacingFile.h"
#include "platform/text/cp1252.h"

namespace {

// One tag for each plan text, in the index order of ReportValues::planTexts.
const char* const kPlanTextTags[kReportPlanTexts] = {"company",      "station",      "circuit",
                                                     "manufacturer", "model",        "serialnumber",
                                                     "operatorname", "comment1",     "comment2"};

const char* Flag(bool on) { return on ? "1" : "0"; }

// "%b %d, %Y %I:%M %p" with the English month names, whatever the locale.
std::string ReportDateTimeNow() {
    // Its own month names keep strftime's locale out of it; localtime_r converts the time without
    // the shared buffer of localtime.
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Midnight and noon show as 12: hour 0 gives 12 AM, hour 12 gives 12 PM and hour 13 gives 01
    // PM.
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    return ReportFormat("%s %02d, %04d %02d:%02d %s", kMonths[local.tm_mon], local.tm_mday, local.tm_year + 1900,
                        hour12, local.tm_min, local.tm_hour < 12 ? "AM" : "PM");
}

// How the report names a file that lies beside it (a page image, the copied
// logo): by its path, or, where the writer or a reader would change the path
// (folders whose names are not UTF-8, or hold a TAB or CR), by its name
// alone, which the exporter looks for beside the report.
std::string BesideReportSpec(const std::string& path) {
    return ReadsBackFromXmlAsWritten(path) ? path : GetFileNameOfPath(path);
}

// A name of ours derived from the user's: text XML carries as it is, TAB and
// CR (which the report would not give back) made '_'.
std::string CarriedName(const std::string& name) {
    // For example, a stem "run<TAB>1" becomes "run_1", so page 1's name starts from "run_1" and
    // "1.bmp" before FitFileName is applied.
    std::string carried = platform::ToXmlSafeUtf8(name);
    for (char& c : carried) {
        if (c == '\t' || c == '\r') c = '_';
    }
    return carried;
}

// The report's folder and file name without its ".xml", each as given.
std::pair<std::string, std::string> ReportFolderAndStem(const std::string& xmlPath) {
    // The .xml extension is matched without regard to case, and any other extension stays part of
    // the stem; for a bare name find_last_of gives npos, npos + 1 wraps to 0 and the folder is
    // empty. For example, "out/Run.XML" gives "out/" and "Run".
    const std::string extension = GetExtension(xmlPath);
    const std::string base =
        EqualsNoCase(extension, ".xml") ? xmlPath.substr(0, xmlPath.size() - extension.size()) : xmlPath;
    const std::size_t folderEnd = base.find_last_of("/\\") + 1;
    return {base.substr(0, folderEnd), base.substr(folderEnd)};
}

}  // namespace

std::string PageImageName(const std::string& xmlPath, int page) {
    // The picture is a working file of ours: its own name is made text XML
    // carries as it is, so the report names it by the name it has, and made
    // to fit the system's limit on names.
    const auto [folder, stem] = ReportFolderAndStem(xmlPath);
    // Pages are numbered from 1 in the name: page 0 of out/Run.xml becomes out/ followed by the
    // fitted form of "Run" and "1.bmp".
    return folder + FitFileName(CarriedName(stem), ReportFormat("%d.bmp", page + 1));
}

std::string ReportLogoCopyName(const std::string& xmlPath, const std::string& logoPath) {
    const auto [folder, stem] = ReportFolderAndStem(xmlPath);
    // The copy keeps the logo's extension, carried the same way, after "logo": out/Run.xml with a
    // .png logo gives out/ followed by the fitted form of "Run" and "logo.png".
    return folder + FitFileName(CarriedName(stem), "logo" + CarriedName(GetExtension(logoPath)));
}

bool ostaXmlReport::Write(const std::string& xmlPath, ostaGraphPageWriter* pages,
                          std::vector<std::string>& pageImages) {
    // Returns only whether the page images and the logo were written; the rest of the body is
    // always put into the text, and WriteXmlReport decides from this result whether to save it.
    writer_.OpenTag("halcyrareport");
    const bool pagesWritten = WriteReportInfo(xmlPath, pages, pageImages);
    writer_.OpenTag("ostareport");
    WriteReportData();
    WriteTestPlanXml();
    WriteSections();
    WriteTravelInfoXml();
    writer_.CloseTag("ostareport");
    writer_.CloseTag("halcyrareport");
    return pagesWritten;
}

bool ostaXmlReport::WriteReportInfo(const std::string& xmlPath, ostaGraphPageWriter* pages,
                                    std::vector<std::string>& pageImages) {
    const ReportValues& v = values_;
    writer_.OpenTag("reportinfo");
    // Paths and file names are UTF-8 already; only the plan's texts are converted.
    writer_.WriteUtf8Element("filename", v.fileName);
    writer_.WriteElement("programversion", v.programVersion);
    writer_.WriteElement("reportversion", "1.0");
    const bool logoWritten = WriteReportLogo(xmlPath);
    // The pages to print are drawn first, all at once, then named.
    std::vector<ostaPageImageRequest> requests;
    for (int page = 0; page < kReportGraphPages; ++page) {
        // Requests are made only when a page writer exists, and in ascending page order, which the
        // naming loop below relies on.
        if (v.printGraphPage[page] && pages) requests.push_back({PageImageName(xmlPath, page), page});
    }
    // An image of an earlier report is removed first: a page whose image is
    // missing afterwards was not written.
    for (const ostaPageImageRequest& request : requests) std::remove(request.imageName.c_str());
    // Reached only with a non-null writer, since requests stay empty without one; all pages are
    // drawn in one call, and the returned text is a reason for failure, empty when none is given.
    const std::string reason = requests.empty() ? std::string() : pages->SaveGraphPageBitmaps(requests);
    bool pagesWritten = true;
    for (const ostaPageImageRequest& request : requests) {
        std::error_code error;
        // Each requested image is checked on disk afterwards; the first failure stays in failure_,
        // and the writer's reason is preferred over the generic text.
        if (std::filesystem::is_regular_file(request.imageName, error)) continue;
        if (failure_.empty())
            failure_ = reason.empty()
                           ? "The page picture " + platform::NameForDisplay(request.imageName) + " was not written"
                           : reason;
        pagesWritten = false;
    }
    // pageImages is rebuilt for the Excel report from every requested image, whether or not its
    // file was written.
    pageImages.clear();
    auto request = requests.begin();
    for (int page = 0; page < kReportGraphPages; ++page) {
        std::string imageName;
        // One pass of the request iterator pairs each page with its request; a page not requested
        // writes an empty spec, so all kReportGraphPages elements (imagefilespec, imagefilespec2,
        // and so on) are always present.
        if (request != requests.end() && request->page == page) imageName = (request++)->imageName;
        if (!imageName.empty()) pageImages.push_back(imageName);
        writer_.WriteUtf8Element(page == 0 ? std::string("imagefilespec") : ReportFormat("imagefilespec%d", page + 1),
                                 BesideReportSpec(imageName));
    }
    // Date and time are joined by one space even when either of them is empty.
    writer_.WriteElement("testdatetime", ReportFormat("%s %s", v.shotDate.c_str(), v.shotTime.c_str()));
    writer_.WriteElement("reportdatetime", ReportDateTimeNow());
    for (int i = 0; i < kReportPlanTexts; ++i) writer_.WriteElement(kPlanTextTags[i], v.planTexts[i]);
    writer_.CloseTag("reportinfo");
    // A logo copy that fails counts like a page image not written and keeps the report from being
    // saved.
    return pagesWritten && logoWritten;
}

bool ostaXmlReport::WriteReportLogo(const std::string& xmlPath) {
    const std::string& logo = values_.reportLogo;
    // A logo path that reads back unchanged is named where it lies, and nothing is copied.
    if (ReadsBackFromXmlAsWritten(logo)) {
        writer_.WriteUtf8Element("reportlogo", logo);
        return true;
    }
    // The report cannot name the logo where it lies (an install folder whose
    // name is not UTF-8): a copy beside the report is named instead.
    const std::string copy = ReportLogoCopyName(xmlPath, logo);
    std::error_code error;
    // A logo that does not exist is not copied and records no failure; the copy's name is still
    // written.
    const bool present = std::filesystem::is_regular_file(logo, error);
    // overwrite_existing replaces a logo copy left by an earlier report; a failed copy puts its
    // error in failure_, over any earlier text.
    if (present && !std::filesystem::copy_file(logo, copy, std::filesystem::copy_options::overwrite_existing, error)) {
        failure_ = "The report logo was not copied to " + platform::NameForDisplay(copy) + ": " + error.message();
        return false;
    }
    // A logo that is not there is left out by the exporter, as where it is named whole.
    writer_.WriteUtf8Element("reportlogo", BesideReportSpec(copy));
    return true;
}

void ostaXmlReport::WriteReportData() {
    const ReportValues& v = values_;
    const int type = v.shotType;
    // dual covers the types from kReportTestOpenClose to kReportTestOpenCloseOpen in constant
    // order; resistorOnTime spans kReportTestOpen to the same end, and also needs resistors.
    const bool dual = type >= kReportTestOpenClose && type <= kReportTestOpenCloseOpen;
    const bool resistorOnTime = type >= kReportTestOpen && type <= kReportTestOpenCloseOpen && v.hasResistor;
    const bool ostaline = v.form == ReportForm::Ostaline;
    writer_.OpenTag("reportdata");
    writer_.WriteElement("testtype", ReportTestTypeName(type));
    writer_.WriteElementInt("testtypeint", type);
    writer_.WriteElement("resistor", Flag(v.hasResistor));
    writer_.WriteElement("testdual", Flag(dual));
    writer_.WriteElement("distanceunit", v.distanceUnit);
    writer_.WriteElement("traveloverride", Flag(v.plan.ManualStrokeOn(v.displayFactor)));
    writer_.WriteElement("velocityunit", v.velocityUnit);
    // printtestplan and the transition elements appear only in the Ostaline form.
    if (ostaline) writer_.WriteElement("printtestplan", Flag(v.printTestPlan));
    writer_.WriteElement("contactontime", Flag(dual));
    writer_.WriteElement("resistorontime", Flag(resistorOnTime));
    writer_.WriteElement("contactontime2", Flag(type == kReportTestOpenCloseOpen && dual));
    writer_.WriteElement("resistorontime2", Flag(type == kReportTestOpenCloseOpen && resistorOnTime));
    // For example, open-close-open gives 3 operations, open-close or close-open gives 2, and any
    // other type gives 1.
    writer_.WriteElementInt("numoperations", type == kReportTestOpenCloseOpen ? 3 : dual ? 2 : 1);
    writer_.WriteElement("teststaticresistance", StaticResistanceText(v));
    writer_.WriteElement("testcurrent", TestCurrentText(v));
    for (int k = 1; k <= 3; ++k) {
        writer_.WriteElement(ReportFormat("slowclosetouch%d", k), SlowCloseTouchText(v, k));
        writer_.WriteElement(ReportFormat("slowclosewipe%d", k), SlowCloseWipeText(v, k));
    }
    if (ostaline) {
        // Transition times are printed with two decimals only for series shots, which the native
        // reader marks; other shots show N/A.
        const bool series = v.plan.deviceSeriesShot != 0;
        writer_.WriteElement("iskr3100g3", Flag(series));
        for (int k = 1; k <= 3; ++k) {
            writer_.WriteElement(ReportFormat("v2transition%d", k),
                                 series ? ReportFormat("%3.2lf ms", v.v2Transitions[k - 1]) : "N/A");
            writer_.WriteElement(ReportFormat("v3transition%d", k),
                                 series ? ReportFormat("%3.2lf ms", v.v3Transitions[k - 1]) : "N/A");
        }
    }
    writer_.CloseTag("reportdata");
}

void ostaXmlReport::WriteDoubleElement(const std::string& tag, double value) {
    // A limit that is not a finite number is shown blank (and fails every value).
    writer_.WriteElement(tag, std::isfinite(value) ? ReportFormat("%.2lf", value) : std::string());
}

void ostaXmlReport::WriteTestPlanXml() {
    const ReportValues& v = values_;
    writer_.OpenTag("testplandata");
    // Each limit goes through WriteDoubleElement, so a limit that is not finite leaves its element
    // empty.
    for (const ReportLimit& limit : PlanLimits(v)) WriteDoubleElement(limit.name, limit.value);
    writer_.WriteElement("manualstroke", ManualStrokeText(v));
    writer_.WriteElement("rotaryencoder", PlanEncoderText(v));
    // The analysis point texts are written only for single-operation shots.
    if (v.IsSingle()) {
        static const char* const kPointTags[4] = {"openap1", "openap2", "closeap1", "closeap2"};
        for (int i = 0; i < 4; ++i) writer_.WriteElement(kPointTags[i], v.planPointTexts[i]);
    }
    writer_.CloseTag("testplandata");
}

void ostaXmlReport::WriteSections() {
    const ReportValues& v = values_;
    const bool resistors = v.hasResistor != 0;
    switch (v.shotType) {
    case kReportTestOpen:
    case kReportTestClose: {
        // Open and close shots write one contact section with wipe; with resistors they add a
        // resistor section and the resistor on-time table (index 1).
        const int kind = v.shotType == kReportTestOpen ? kReportOpen : kReportClose;
        writer_.OpenTag("ctanalysis");
        writer_.WriteElement("probetime", ReportFormat("%3.3lf (ms)", v.probeTime));
        writer_.CloseTag("ctanalysis");
        WriteContactXml(1, kind, false, true);
        if (resistors) {
            WriteContactXml(1, kind, true, true);
            WriteOnTimeXml(1);
        }
        break;
    }
    case kReportTestOpenClose:
    case kReportTestCloseOpen: {
        // The first operation is the opposite of the starting state: a shot that starts closed
        // opens first, then closes.
        const int first = v.startsClosed ? kReportOpen : kReportClose;
        const int second = first == kReportOpen ? kReportClose : kReportOpen;
        WriteContactXml(1, first, false, false);
        WriteContactXml(2, second, false, false);
        // The contact on-time table (0) is always written for these shots, the resistor one (1)
        // only with resistors.
        WriteOnTimeXml(0);
        if (resistors) {
            WriteContactXml(1, first, true, false);
            WriteContactXml(2, second, true, false);
            WriteOnTimeXml(1);
        }
        break;
    }
    case kReportTestOpenCloseOpen:
        WriteContactXml(1, kReportOpen, false, false);
        WriteContactXml(2, kReportClose, false, false);
        WriteContactXml(3, kReportSecondOpen, false, false);
        WriteOnTimeXml(0);
        WriteOnTimeXml(2);
        if (resistors) {
            WriteContactXml(1, kReportOpen, true, false);
            WriteContactXml(2, kReportClose, true, false);
            WriteContactXml(3, kReportSecondOpen, true, false);
        }
        // For open-close-open, on-time tables 1 and 3 are written even without resistors, after
        // tables 0 and 2.
        WriteOnTimeXml(1);
        WriteOnTimeXml(3);
        break;
    default:  // SLOW-C and SCR have no contact sections
        break;
    }
}

void ostaXmlReport::WriteContactXml(int n, int kind, bool resistor, bool single) {
    const ReportValues& v = values_;
    const char* word = resistor ? "resistor" : "contact";
    const std::string tag = ReportFormat("%s%d", word, n);
    const std::string pointTag = ReportFormat("%s%ddatapoint", word, n);
    const bool checks = v.plan.passFailCheck != 0;
    writer_.OpenTag(tag);
    writer_.WriteElement("contacttesttype", ContactSectionTitle(kind, resistor));
    // The wipe flag follows single: only open and close shots pass true, so only their sections
    // show wipe.
    writer_.WriteElement("wipe", Flag(single));
    writer_.WriteElement("resistor", Flag(resistor));
    writer_.WriteElementInt("open", kind);
    // One data point for each contact, in the order of values.contacts.
    for (const ReportContact& contact : v.contacts) {
        writer_.OpenTag(pointTag);
        writer_.WriteElementInt("contactchannel", contact.channel);
        const ContactTimeReading reading = ReadContactTime(v, contact, kind, resistor);
        writer_.WriteElement("contacttime", reading.time);
        // Bounce is written only for single-operation shots without resistors; otherwise the
        // element is left out rather than left empty.
        if (v.IsSingle() && !v.hasResistor)
            writer_.WriteElement("contactbounce", BounceText(contact, kind));
        writer_.WriteElement("contactcycle", reading.cycles);
        writer_.WriteElement("contactwipe", single ? WipeText(v, contact, kind) : "");
        // A pass/fail mark appears only for single shots with plan checks on and a non-empty mark;
        // otherwise a single space is written.
        const bool marked = v.IsSingle() && checks && *reading.mark;
        writer_.WriteElement("passfail", marked ? reading.mark : " ");
        writer_.CloseTag(pointTag);
    }
    const SpreadReading spread = ReadSectionSpread(v, kind, resistor);
    const char* delta = spread.text.c_str();
    std::string deltaText;
    // Tickwell's form always shows the verdict; Ostaline's shows none for multi-operation shots
    // and, for single shots, shows it only with plan checks on.
    if (v.form == ReportForm::Tickwell) {
        deltaText = ReportFormat("Delta Time(ms): %s  (P/F) = %s", delta, spread.mark);
    } else if (!v.IsSingle()) {
        deltaText = ReportFormat("Delta Time(ms): %s", delta);
    } else {
        const std::string verdict = checks ? ReportFormat("(P/F) = %s", spread.mark) : "";
        deltaText = ReportFormat("Delta Time(ms): %s  %s", delta, verdict.c_str());
    }
    writer_.WriteElement("contactdelta", deltaText);
    writer_.CloseTag(tag);
}

void ostaXmlReport::WriteOnTimeXml(int k) {
    static const char* const kTags[4] = {"contactontime", "resistorontime", "contactontime2", "resistorontime2"};
    const ReportValues& v = values_;
    // Pass/fail shows only for multi-operation shots with plan checks on; otherwise each row still
    // carries an empty passorfail element.
    const bool showPassFail = !v.IsSingle() && v.plan.passFailCheck;
    // k indexes kTags: 0 contact, 1 resistor, 2 second contact, 3 second resistor, and
    // WriteSections passes only 0 to 3.
    writer_.OpenTag(kTags[k]);
    writer_.WriteElement("ontimetitle", OnTimeTitle(v, k));
    writer_.WriteElement("showpassfail", Flag(showPassFail));
    for (const ReportContact& contact : v.contacts) {
        const OnTimeRow row = OnTimeRowOf(v, contact, k);
        writer_.OpenTag("ontimedata");
        writer_.WriteElement("channel", ReportFormat("%2d", contact.channel));
        writer_.WriteElement("passorfail", showPassFail ? row.mark : "");
        writer_.WriteElement("time", row.time);
        writer_.WriteElement("cycle", row.cycles);
        writer_.CloseTag("ontimedata");
    }
    writer_.CloseTag(kTags[k]);
}

void ostaXmlReport::WriteTravelInfoXml() {
    const ReportValues& v = values_;
    writer_.OpenTag("travelinfo");
    // numtravel and the peak list cover every entry of values.travels; each peak is numbered from
    // 1 and given in display units, travelRange times displayFactor.
    writer_.WriteElementInt("numtravel", static_cast<int>(v.travels.size()));
    writer_.OpenTag("travelpeak");
    for (std::size_t k = 0; k < v.travels.size(); ++k) {
        writer_.OpenTag("peakdata");
        writer_.WriteElementInt("travelchannel", static_cast<int>(k + 1));
        writer_.WriteElement("tavelpeakdist", ReportFormat("%3.3lf", v.travels[k].travelRange * v.displayFactor));
        writer_.CloseTag("peakdata");
    }
    writer_.CloseTag("travelpeak");
    writer_.WriteElement("delay", DelayText(v));
    writer_.WriteElement("insertionresistor", InsertionResistorText(v));
    WriteTravelDataXml();
    writer_.WriteElement("velocity", TravelVelocityText(v));
    writer_.WriteElement("rotaryencoder", TravelEncoderText(v));
    // AP1 and AP2 are written only for single shots, like the plan's point texts.
    if (v.IsSingle()) {
        writer_.WriteElement("AP1", v.operationPointTexts[0]);
        writer_.WriteElement("AP2", v.operationPointTexts[1]);
    }
    for (const ReportItem& item : TravelClosingItems(v)) writer_.WriteElement(item.xmlTag, item.text);
    writer_.WriteElement("currentprobetime", ReportFormat("%3.3lf", v.probeTime));
    writer_.CloseTag("travelinfo");
}

void ostaXmlReport::WriteTravelDataXml() {
    const ReportValues& v = values_;
    const double f = v.displayFactor;
    // Each mark is the single character TravelMark returns, wrapped as a string for the writer.
    const auto mark = [&v](int pass) { return std::string(1, TravelMark(v, pass)); };
    writer_.OpenTag("traveldata");
    for (std::size_t k = 0; k < v.travels.size(); ++k) {
        const ReportTravel& t = v.travels[k];
        // With the manual stroke on, the travel column shows the plan's manual stroke instead of
        // the measured one, while actualstroke always shows the measured stroke.
        const double travel = v.plan.ManualStrokeOn(v.displayFactor) ? v.plan.manualStrokeValue : t.stroke;
        writer_.OpenTag("travelentry");
        writer_.WriteElementInt("travelid", static_cast<int>(k + 1));
        if (!v.IsSingle()) {
            // A multi-operation shot measures only each travel's range
            // (travelpeak): its entries keep their place, each value empty
            // and each mark the blank of a mark not shown.
            for (const char* quantity : {"travel", "velocity", "overtravel", "bounceback", "actualstroke"}) {
                writer_.WriteElement(quantity, "");
                writer_.WriteElement(std::string(quantity) + "passfail", " ");
            }
            writer_.CloseTag("travelentry");
            continue;
        }
        // Distances are scaled by displayFactor; velocity is written as stored.
        writer_.WriteElement("travel", ReportFormat("%2.2lf", travel * f));
        writer_.WriteElement("travelpassfail", mark(t.shownStrokePass));
        writer_.WriteElement("velocity", ReportFormat("%2.2lf", t.velocity));
        writer_.WriteElement("velocitypassfail", mark(t.velocityPass));
        writer_.WriteElement("overtravel", ReportFormat("%2.2lf", t.overtravel * f));
        writer_.WriteElement("overtravelpassfail", mark(t.overtravelPass));
        writer_.WriteElement("bounceback", ReportFormat("%2.2lf", t.bounceBack * f));
        writer_.WriteElement("bouncebackpassfail", mark(t.bounceBackPass));
        writer_.WriteElement("actualstroke", ReportFormat("%2.2lf", t.stroke * f));
        writer_.WriteElement("actualstrokepassfail", mark(t.strokePass));
        writer_.CloseTag("travelentry");
    }
    writer_.CloseTag("traveldata");
}

int WriteXmlReport(const ReportValues& values, const std::string& xmlPath, ostaGraphPageWriter* pages,
                   std::vector<std::string>& pageImages, std::string* failure) {
    std::string text;
    // The report is built into text first, and the file is touched only after Write succeeded, so
    // an image or logo that was not written leaves any earlier report in place.
    ostaXmlReport report(values, text);
    if (!report.Write(xmlPath, pages, pageImages)) {
        // failure may be null, and the reason is then dropped.
        if (failure) *failure = report.Failure();
        return 0;
    }
    std::error_code error;
    // The whole text goes to ReplaceFileContents in one call; its error is reported with the
    // display form of the path.
    if (ReplaceFileContents(xmlPath, text.data(), text.size(), &error)) return 1;
    if (failure) *failure = "cannot write " + platform::NameForDisplay(xmlPath) + ": " + error.message();
    return 0;
}
