#include "framework/util/hcDialogs.h"
#include "framework/util/hcDrives.h"

#include <gtest/gtest.h>

#include "platform/uiservices/scripted_ui.h"

namespace {

TEST(Dialogs, ConvertsWindowsFilters) {
    EXPECT_EQ(ConvertFileFilter("Text|*.x||"), "Text|*.x");
    EXPECT_EQ(ConvertFileFilter("Plans (*.set)|*.set|All Files (*.*)|*.*||"),
              "Plans (*.set)|*.set|All Files (*.*)|*");
    EXPECT_EQ(ConvertFileFilter("Data|*.dat;*.*||"), "Data|*.dat;*");
}

TEST(Dialogs, ChoosersLeaveTheOutputAloneOnCancel) {
    platform::ScopedScriptedUi ui;
    std::string out = "unchanged";
    EXPECT_EQ(BrowseForFolder("/start", out), 0);
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(ui->folderRequests.back(), "/start");

    ui->folderAnswers.push_back("/chosen");
    EXPECT_EQ(BrowseForFolder("/start", out), 1);
    EXPECT_EQ(out, "/chosen");

    ui->fileAnswers.push_back("/plans/a.set");
    EXPECT_EQ(OpenTestPlanDialog("/plans", out, "Plans|*.set||"), 1);
    EXPECT_EQ(out, "/plans/a.set");
    EXPECT_EQ(ui->fileRequests.back().wildcard, "Plans|*.set");
    EXPECT_EQ(ui->fileRequests.back().folder, "/plans");
    EXPECT_EQ(ui->fileRequests.back().defaultExt, "set");
}

TEST(Drives, ListsMediaBelowTheRemovableMountFoldersAndUnderMnt) {
    const char* table =
        "/dev/vda / ext4 rw 0 0\n"
        "/dev/sdb1 /media/user/THUMB vfat rw 0 0\n"
        "/dev/sdc1 /run/media/user/MY\\040DRIVE vfat rw 0 0\n"
        "tmpfs /mediafake tmpfs rw 0 0\n"
        "/dev/sdd1 /mnt/usb vfat rw 0 0\n"
        "/dev/sde1 /mnt vfat rw 0 0\n"
        "tmpfs /mntx tmpfs rw 0 0\n";
    auto drives = ParseRemovableDrives(table);
    ASSERT_EQ(drives.size(), 4u);
    EXPECT_EQ(drives[0].label, "THUMB");
    EXPECT_EQ(drives[0].mountPath, "/media/user/THUMB");
    EXPECT_EQ(drives[1].label, "MY DRIVE");
    EXPECT_EQ(drives[1].mountPath, "/run/media/user/MY DRIVE");
    EXPECT_EQ(drives[2].label, "usb");
    EXPECT_EQ(drives[2].mountPath, "/mnt/usb");
    EXPECT_EQ(drives[3].label, "mnt");
    EXPECT_EQ(drives[3].mountPath, "/mnt");
}

}  // namespace
