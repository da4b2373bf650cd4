#pragma once
// Tickwell's system configuration: the 574-byte record stored raw as
// SYSTEM.CNF in g_programFolder (little-endian, no padding):
//
//   offset  type      field
//   0       u16       reserved (not read)
//   2       u16       comPort: the serial link uses port comPort + 1
//   4       u16       reserved (0xC200 by default, not read)
//   6       u16       reserved (not read)
//   8       u16       reserved (1 by default, not read)
//   10      char[260] shotFolder: folder of the .DAT shots, NUL-terminated
//   270     char[260] setupFolder: folder of the .SET plans, NUL-terminated
//   530     u16[15]   colours: colour indexes, written by the defaults, not read
//   560     u16       cycles: line frequency, 0 = 60 Hz, 1 = 50 Hz
//   562     u16       plotVelocity: 1 = velocity curve with a travel trace
//   564     u16       reserved, cleared after every read
//   566     u16       reserved, cleared after every read
//   568     u16       printTestPlan: 1 = print the plan after the results
//   570     u32       usbEnabled: 1 = USB HID link, 0 = serial port

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/app/hcAppBase.h"

inline constexpr std::size_t kSystemConfigSize = 574;
inline constexpr std::size_t kConfigFolderSize = 260;
inline constexpr int kConfigColourCount = 15;

#pragma pack(push, 1)

struct SystemConfig {
    std::uint16_t reserved0;                   // 0
    std::uint16_t comPort;                     // 2
    std::uint16_t reserved4;                   // 4
    std::uint16_t reserved6;                   // 6
    std::uint16_t reserved8;                   // 8
    char shotFolder[kConfigFolderSize];        // 10
    char setupFolder[kConfigFolderSize];       // 270
    std::uint16_t colours[kConfigColourCount]; // 530
    std::uint16_t cycles;                      // 560
    std::uint16_t plotVelocity;                // 562
    std::uint16_t reserved564;                 // 564
    std::uint16_t reserved566;                 // 566
    std::uint16_t printTestPlan;               // 568
    std::uint32_t usbEnabled;                  // 570
};

#pragma pack(pop)

static_assert(sizeof(SystemConfig) == kSystemConfigSize);
static_assert(offsetof(SystemConfig, comPort) == 2 && offsetof(SystemConfig, reserved4) == 4 &&
              offsetof(SystemConfig, reserved8) == 8 && offsetof(SystemConfig, shotFolder) == 10 &&
              offsetof(SystemConfig, setupFolder) == 270 && offsetof(SystemConfig, colours) == 530 &&
              offsetof(SystemConfig, cycles) == 560 && offsetof(SystemConfig, plotVelocity) == 562 &&
              offsetof(SystemConfig, reserved564) == 564 && offsetof(SystemConfig, reserved566) == 566 &&
              offsetof(SystemConfig, printTestPlan) == 568 && offsetof(SystemConfig, usbEnabled) == 570);

// SYSTEM.CNF, the file that holds g_systemConfig, in g_programFolder.
inline constexpr char kSystemConfigFileName[] = "SYSTEM.CNF";
// The default shot and setup folders, in g_programFolder.
inline constexpr char kDefaultShotFolderName[] = "shots";
inline constexpr char kDefaultSetupFolderName[] = "setup";
// The program's folder in the user's data folder (UserFolder, hcUserFolders.h).
inline constexpr char kTickwellDataFolderName[] = "Tickwell";

// The folder of the files the program writes as it runs (SYSTEM.CNF,
// DEBUG.LOG) and of the default shot and setup folders: the user's data
// folder for Tickwell (made), never the program's folder, which holds only
// what the program ships. The program's folder only when there is no user
// data folder.
std::string RunTimeFilesFolder(const std::string& programFolder);

// Start-up: zeroes g_systemConfig, the shot state and its work area; makes
// runTimeFolder (RunTimeFilesFolder) g_programFolder; sets the defaults (60 Hz,
// COM1, velocity curve and plan printout on, USB off, the shot and setup
// folders "shots" and "setup" in g_programFolder as full paths, not created)
// with their working copies, and g_cycleMs.
void ResetSystemConfig(const std::string& runTimeFolder);
// Reads SYSTEM.CNF into g_systemConfig and the working folders. 0 with
// "Cannot open System Setup File" when the file is missing or shorter than
// the record (the defaults stay); else 1. The file is only read.
int ReadSystemConfig();
// What ReadSystemConfig does with the record read from the file:
// g_systemConfig as read, and the working folders from it. 1.
int TakeSystemConfig(SystemConfig read);
// The shot and setup folders SYSTEM.CNF names, as the program uses them: a
// folder with a separator as written; a bare name ("DATA") in g_programFolder;
// an empty one the default folder there. The record keeps what was written.
std::string ConfiguredShotFolder();
std::string ConfiguredSetupFolder();
// The message refusing a folder longer than a SYSTEM.CNF folder field holds
// (kConfigFolderSize - 1 bytes), naming the folder ("shot" or "setup") and
// the limit; empty when it fits. A folder is refused where it is chosen, so
// that neither the record nor the file ever holds it cut.
std::string ConfigFolderRefusal(const char* what, const std::string& folder);
// Where a folder is chosen: true, after showing ConfigFolderRefusal, when the
// folder does not fit.
bool RefuseConfigFolder(const char* what, const std::string& folder);
// g_shotFolder and g_setupFolder from g_systemConfig's folders.
void SetWorkingFolders();
// Makes the working shot and setup folders when they are the default ones
// in g_programFolder and are missing, so that a first start can store
// shots and plans. Folders SYSTEM.CNF names elsewhere are left alone: a drive
// that is not mounted is not replaced by an empty folder.
void CreateDefaultFolders();
// Writes g_systemConfig to SYSTEM.CNF (through a temporary file, so a failure
// leaves the old file); 0 with "Cannot open System Setup File" on failure.
int WriteSystemConfig();
// g_cycleMs from the record's line frequency: 20.0 at 50 Hz, 16.66666667 at 60 Hz.
void SetCycleTime();
