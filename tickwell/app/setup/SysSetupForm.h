#pragma once
// The System Setup dialog's values without a window: the port (index into
// "COM1:".."COM100:"), USB, line frequency, velocity curve, the shot and setup
// folders and the plan printout, read from and stored into the system
// configuration; Save writes SYSTEM.CNF, OK takes the folders into use.

#include <string>

#include "tickwell/records/record/SystemConfig.h"

struct SysSetupForm {
    int comPort = 0;          // 0 = COM1:
    std::string portDevice;   // the device the dialog's port list shows at comPort; empty for none
    bool usbEnabled = false;
    int cycles = 0;           // 0 = "60", 1 = "50"
    bool plotVelocity = false;
    std::string shotFolder;
    std::string setupFolder;
    bool printTestPlan = false;
};

SysSetupForm LoadSysSetupForm(const SystemConfig& config);

// The form into the record. When the port or the USB choice changes, or the
// serial port open is not the device shown at the chosen number (the list
// shifted under that number), the link is closed first, so that the next
// exchange opens the chosen one.
void StoreSysSetupForm(const SysSetupForm& form, SystemConfig& config);

// The message refusing a folder longer than its SYSTEM.CNF field holds
// (kConfigFolderSize - 1 bytes), naming the folder and the limit; empty when
// both folders fit.
std::string SysSetupFolderRefusal(const SysSetupForm& form);

// "Save": stores the form into g_systemConfig and writes SYSTEM.CNF (1, or 0
// when it could not be written; the user was told).
int SaveSysSetup(const SysSetupForm& form);

// OK: stores the form into g_systemConfig; a folder that differs (letter case
// too) from the one the dialog opened with becomes the working folder and
// the cached list of the old one (shot files or plans) is dropped. SYSTEM.CNF
// is not written.
void ApplySysSetup(const SysSetupForm& form, const std::string& openedShotFolder,
                   const std::string& openedSetupFolder);
