#pragma once
// The rules of Ostaline's document that need no window: what kind of
// document a file opens as, the titles of new plans and overlays, the names a
// Save As ends with, the overlay's combined report, and which document
// commands a document's kind enables.

#include <optional>
#include <string>


// A plan document: a file of exactly 256 bytes (the instrument's compact
// plan, whatever its name) or one whose extension is ".set" in any case.
bool OpensAsPlan(const std::string& path);

// "Untitled Setup %d" with a counter of the whole run that starts at 1.
std::string NextUntitledPlanTitle();

// "Overlay %s & %s" with the names of the two overlaid shots.
std::string OverlayTitle(const std::string& firstName, const std::string& secondName);

// The name as typed, with the extension appended unless its last characters
// already are the extension in any case ("myplan" -> "myplan.set",
// "myplan.SET" stays).
std::string WithEndingExtension(const std::string& path, const std::string& extension);

// The combined report of an overlay: every ".pdf" of the first shot's report
// path replaced by " - Overlay.pdf".
std::string OverlayReportPath(const std::string& firstReportPdf);

// The name the overlay's report of its shot i (from 0) is exported under:
// "<shot name> - Overlay Shot <i + 1>.dat" beside the shot, so the exports
// never overwrite the shot's own report, XML and page images.
std::string OverlayShotExportName(const std::string& shotPath, int shot);

// Whether a document of this kind enables the command; empty for commands
// whose enabling the document does not decide. Print, report, graph and
// export commands are off for plans; save, "Use Plan", the test-plan view,
// channel and colour setup and the plan export are off for overlays.
std::optional<bool> OstaDocCommandEnabled(int id, int isPlan, int isOverlay);
