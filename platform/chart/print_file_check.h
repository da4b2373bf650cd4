#pragma once
// The print dialog's "Print to File" writes its file only after every page is
// drawn, and a file it cannot write then ends the job with the printing
// layer's error, which gives no reason. While a PrintFileCheck lives, such a
// job is stopped before its first page when its file cannot be written, and
// the check says which file and why.

#include <string>

namespace platform::chart {

class PrintFileCheck {
public:
    PrintFileCheck();
    ~PrintFileCheck();
    PrintFileCheck(const PrintFileCheck&) = delete;
    PrintFileCheck& operator=(const PrintFileCheck&) = delete;

    // Tells the user why a job was stopped ("Cannot print to <file>" and the
    // system's reason); true when one was, false (and nothing shown) when not.
    bool ReportStoppedJob() const;

private:
    unsigned long hook_ = 0;
    std::string refusal_;
};

}  // namespace platform::chart
