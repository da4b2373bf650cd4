/*
 * Tests the dialog helpers against a scripted UI. It covers filter conversion from the Windows
 * form, and the folder and file choosers both with no scripted answer (a cancel) and with one. It
 * also covers how a mount table is parsed into writable removable drives.
 */
#include "framework/util/hcDialogs.h"
#include "framework/util/hcDrives.h"

#include <gtest/gtest.h>

#include "platform/uiservices/scripted_ui.h"

namespace {

TEST(Dialogs, ConvertsWindowsFilters) {
    EXPECT_EQ(ConvertFileFilter("Text|*.x||"), "Text|*.x");
    // The trailing '||' is dropped and '*.*' becomes '*', in each place it occurs.
    EXPECT_EQ(ConvertFileFilter("Plans (*.set)|*.set|All Files (*.*)|*.*||"),
              "Plans (*.set)|*.set|All Files (*.*)|*");
    EXPECT_EQ(ConvertFileFilter("Data|*.dat;*.*||"), "Data|*.dat;*");
}

TEST(Dialogs, ChoosersLeaveTheOutputAloneOnCancel) {
    platform::ScopedScriptedUi ui;
    std::string out = "unchanged";
    // No folder answer is scripted, so the chooser is cancelled: it returns 0, leaves out as it
    // was, and still records the start folder it asked with.
    EXPECT_EQ(BrowseForFolder("/start", out), 0);
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(ui->folderRequests.back(), "/start");

    ui->folderAnswers.push_back("/chosen");
    EXPECT_EQ(BrowseForFolder("/start", out), 1);
    EXPECT_EQ(out, "/chosen");

    ui->fileAnswers.push_back("/plans/a.set");
    EXPECT_EQ(OpenTestPlanDialog("/plans", out, "Plans|*.set||"), 1);
    EXPECT_EQ(out, "/plans/a.set");
    // The request carries the converted filter and, below, 'set' as the default extension.
    EXPECT_EQ(ui->fileRequests.back().wildcard, "Plans|*.set");
    EXPECT_EQ(ui->fileRequests.back().folder, "/plans");
    EXPECT_EQ(ui->fileRequests.back().defaultExt, "set");
}

TEST(Drives, ListsWritableMediaBelowTheRemovableMountFoldersAndUnderMnt) {
    const char* table =
        "/dev/vda / ext4 rw 0 0\n"
        "/dev/sdb1 /media/user/THUMB vfat rw,nosuid 0 0\n"
        "/dev/sr0 /media/user/DISC iso9660 ro,nosuid 0 0\n"
        "/dev/sdf1 /media/user/LOCKED vfat nosuid,ro 0 0\n"
        "/dev/sdg1 /media/user/ROOMY vfat rw,errors=remount-ro 0 0\n"
        "/dev/sdc1 /run/media/user/MY\\040DRIVE vfat rw 0 0\n"
        "tmpfs /mediafake tmpfs rw 0 0\n"
        "/dev/sdd1 /mnt/usb vfat rw 0 0\n"
        "/dev/sde1 /mnt vfat rw 0 0\n"
        "tmpfs /mntx tmpfs rw 0 0\n";
    auto drives = ParseRemovableDrives(table);
    // Kept are THUMB, ROOMY, MY DRIVE, /mnt/usb and /mnt. Dropped are the root, the two 'ro'
    // media, and /mediafake and /mntx, which only share a prefix. 'errors=remount-ro' is not read
    // as read-only.
    ASSERT_EQ(drives.size(), 5u) << "read-only media are left out";
    EXPECT_EQ(drives[0].label, "THUMB");
    EXPECT_EQ(drives[0].mountPath, "/media/user/THUMB");
    EXPECT_EQ(drives[1].label, "ROOMY");
    // '\040' in the table is the octal escape for a blank.
    EXPECT_EQ(drives[2].label, "MY DRIVE");
    EXPECT_EQ(drives[2].mountPath, "/run/media/user/MY DRIVE");
    EXPECT_EQ(drives[3].label, "usb");
    EXPECT_EQ(drives[3].mountPath, "/mnt/usb");
    EXPECT_EQ(drives[4].label, "mnt");
    EXPECT_EQ(drives[4].mountPath, "/mnt");
}

}  // namespace
