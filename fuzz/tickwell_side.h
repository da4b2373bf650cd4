#pragma once
// Tickwell's half of the targets that drive both programs: its globals'
// header cannot share a file with Ostaline's record, so each function lives
// in a file of its own (tw_report_values.cpp, tw_dump_go_to.cpp).

#include <string>

#include "ostaline/records/reports/ostaReportValues.h"

namespace fuzz {

// The report values of the shot file at path as a Tickwell document loads
// and analyses it; false when the shot does not open.
bool TickwellReportValues(const std::string& path, ReportValues& values);

// What the shot dump shows after a text is typed into its "Go To" field.
struct DumpMove {
    bool accepted = false;
    int first = 0;          // the first row shown
    int lastPageStart = 0;  // the first row of the shot's last page
};

// The text typed into Tickwell's shot dump of an empty shot, at the low or
// the normal rate.
DumpMove TickwellDumpGoTo(const std::string& typed, bool lowRate);

// The channel code the text typed into Tickwell's "Dump Channel" ID field
// names, or -1 when the field refuses it; the largest code it takes.
int TickwellTypedChannelId(const std::string& typed);
long TickwellMostChannelId();

}  // namespace fuzz
