#pragma once
// A folder of working files that nobody keeps: made fresh under the system's
// temporary folder, removed with everything in it when its owner goes.

#include <string>

class hcTempFolder {
public:
    hcTempFolder() = default;
    ~hcTempFolder();
    hcTempFolder(const hcTempFolder&) = delete;
    hcTempFolder& operator=(const hcTempFolder&) = delete;

    // The folder, made on first use as <temp>/<prefix>-XXXXXX (private to the
    // user); empty when it cannot be made.
    const std::string& Path(const char* prefix);
    // Removes the folder and its files now; the next Path makes a new one.
    void Remove();

private:
    std::string path_;
};
