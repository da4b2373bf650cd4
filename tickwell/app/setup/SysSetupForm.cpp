/*
 * Moves the System Setup values between the SystemConfig record and a SysSetupForm. Storing closes
 * the serial link when the port choice changed, then writes each field, cutting folders to fit.
 * Save stores into g_systemConfig and writes the file. Apply stores too, and switches the working
 * shot or setup folder, and drops its cached list, only where the folder differs from the one the
 * dialog opened with.
 */
#include "tickwell/app/setup/SysSetupForm.h"


#include "ostaline/records/record/TestPlanRecord.h"
#include "tickwell/app/shotfiles/ShotFileList.h"
#include "tickwell/records/files/twPlanStore.h"
#include "tickwell/records/protocol/twLink.h"
#include "tickwell/records/record/SystemConfig.h"
#include "tickwell/records/record/twGlobals.h"
#include "tickwell/records/helpers/twStrings.h"

namespace {

// A folder into its record field, always terminated.
void SetFolder(char (&field)[kConfigFolderSize], const std::string& folder) {
    // The limit leaves the last byte for the terminator: a 300-byte folder is cut to
    // kConfigFolderSize - 1 bytes.
    SetFieldText(field, folder, kConfigFolderSize - 1);
}

// Folder names are compared as the file system does: "shots" and "SHOTS" are two folders.
bool SameFolder(const std::string& a, const std::string& b) { return a == b; }

}  // namespace

SysSetupForm LoadSysSetupForm(const SystemConfig& config) {
    SysSetupForm form;
    form.comPort = config.comPort;
    form.usbEnabled = config.usbEnabled != 0;
    form.cycles = config.cycles ? 1 : 0;
    form.plotVelocity = config.plotVelocity != 0;
    form.shotFolder = FieldText(config.shotFolder);
    form.setupFolder = FieldText(config.setupFolder);
    form.printTestPlan = config.printTestPlan != 0;
    return form;
}

void StoreSysSetupForm(const SysSetupForm& form, SystemConfig& config) {
    const bool usb = form.usbEnabled;
    // Only checked with USB off and a port open: the open device is compared with what the dialog
    // listed at the chosen number.
    const bool otherDevice = !usb && g_serialPort.IsOpen() && g_serialPort.OpenDevice() != form.portDevice;
    if (form.comPort != config.comPort || usb != (config.usbEnabled != 0) || otherDevice) CommClose();
    // The port chosen opens what the dialog's list showed at its number, not
    // the device that number opened before the list shifted.
    g_serialPort.ForgetOpenedDevice();
    config.comPort = static_cast<std::uint16_t>(form.comPort);
    config.usbEnabled = usb ? 1 : 0;
    config.cycles = static_cast<std::uint16_t>(form.cycles);
    config.plotVelocity = form.plotVelocity ? 1 : 0;
    SetFolder(config.shotFolder, form.shotFolder);
    SetFolder(config.setupFolder, form.setupFolder);
    config.printTestPlan = form.printTestPlan ? 1 : 0;
}

std::string SysSetupFolderRefusal(const SysSetupForm& form) {
    const std::string refusal = ConfigFolderRefusal("shot", form.shotFolder);
    // The shot folder is checked first, so when both are too long only its message is returned.
    return refusal.empty() ? ConfigFolderRefusal("setup", form.setupFolder) : refusal;
}

int SaveSysSetup(const SysSetupForm& form) {
    StoreSysSetupForm(form, g_systemConfig);
    return WriteSystemConfig();
}

void ApplySysSetup(const SysSetupForm& form, const std::string& openedShotFolder,
                   const std::string& openedSetupFolder) {
    StoreSysSetupForm(form, g_systemConfig);
    // Compared with the folders the dialog opened with, not the record, which a Save during the
    // dialog may already hold.
    if (!SameFolder(form.shotFolder, openedShotFolder)) {
        ClearShotFileList();
        // The working folder is a separate buffer of kMaxPathSize; the limit keeps its terminator.
        SetFieldText(g_shotFolder, ConfiguredShotFolder(), kMaxPathSize - 1);
    }
    if (!SameFolder(form.setupFolder, openedSetupFolder)) {
        FreePlanList();
        SetFieldText(g_setupFolder, ConfiguredSetupFolder(), kMaxPathSize - 1);
    }
}
