#pragma once
// One row of the instrument's test or plan listing, as a model driver reads
// it ("DIR\r", "TPD\r") and the transfer dialogs show it: a record number and
// twelve texts, of which the driver fills those named below.

#include <array>
#include <string>

struct DeviceDirEntry {
    // Indexes into texts (the fields 1 to 12 of a row, 0-based here).
    enum Field {
        kDate = 1,
        kTime = 2,
        kStation = 4,
        kCircuit = 5,
        kManufacturer = 6,
        kModel = 7,
        kType = 10,     // test type of a test, plan type of a plan
        kComment = 11,  // plans
        kFieldCount = 12,
    };

    int recordNumber = 0;
    std::array<std::string, kFieldCount> texts;
};
