/*
 * Converts between the application and product settings and the dialog's AppSettingsForm. The load
 * step normalises out-of-range choices to -1 and an unlisted line frequency to empty, so the
 * dialog shows no selection for them. The check step rejects a bad font size. The apply step
 * writes the form back, keeps old values wherever a choice is -1 or empty, and then saves.
 * LinePeriodMs turns a line frequency into its period.
 */
#include "ostaline/app/settings/dlgAppSettingsLogic.h"

#include <cstdlib>

#include "framework/app/hcAppBase.h"
#include "framework/link/hcDevice.h"
#include "framework/link/hcPortList.h"
#include "framework/util/hcPaths.h"
#include "ostaline/app/settings/OstaAppSettings.h"
#include "ostaline/graph/ostaChartPageHelpers.h"

namespace {

// The print switches of the form and of the product, page by page.
constexpr std::array<int OstaAppSettings::*, kPrintGraphPages> kPrintGraphPageFields{
    &OstaAppSettings::PrintGraphPage1, &OstaAppSettings::PrintGraphPage2, &OstaAppSettings::PrintGraphPage3,
    &OstaAppSettings::PrintGraphPage4, &OstaAppSettings::PrintGraphPage5, &OstaAppSettings::PrintGraphPage6,
};

}  // namespace

AppSettingsForm LoadAppSettingsForm(const hcAppBase& app, const OstaAppSettings& product) {
    AppSettingsForm form;
    form.testFolder = app.TestFolder;
    form.planFolder = app.TestPlanFolder;
    form.reportLogo = app.AppLogo;
    form.defaultPlan = app.TestPlanDefault;
    // The field shows the size in use, also while none is stored.
    form.fontSize = product.FontSize.empty() ? kDefaultChartFontSize : product.FontSize;
    form.colorForeground = product.colorForeground;
    form.colorBackground = product.colorBackground;
    form.colorOverlay1 = product.colorOverlay1;
    form.colorOverlay2 = product.colorOverlay2;
    form.exportPdf = app.AutoExportPdf;
    form.exportXml = app.AutoExportXml;
    form.exportExcel = app.AutoExportExcel;
    form.autoDetect = app.DeviceAutoDetect;
    // A port outside the choice list becomes -1, which shows no selection and later keeps the
    // stored port.
    form.comPort = (app.ComPort >= 0 && app.ComPort < kPortChoiceCount) ? app.ComPort : -1;
    form.usbEnabled = app.USBEnabled;
    // The frequency is kept only when its text exactly matches a listed choice. For example, 50
    // gives "50", which is used only if "50" is in kLineFrequencyChoices; otherwise the field
    // stays empty.
    const std::string frequency = std::to_string(app.CyclesPerSecond);
    for (const char* choice : kLineFrequencyChoices) {
        if (frequency == choice) form.lineFrequency = frequency;
    }
    // The member pointer table maps form page index 0..5 to PrintGraphPage1..6.
    for (int page = 0; page < kPrintGraphPages; ++page) form.printGraphPage[page] = product.*kPrintGraphPageFields[page];
    form.displayVelocityCurve = product.DisplayVelocityCurve;
    form.printInColor = product.PrintInColor;
    form.printTestPlan = product.PrintTestPlan;
    const int lineTypes = static_cast<int>(kLineTypeChoices.size());
    // A line type outside the choice table becomes -1, so no line type is selected.
    form.lineType = (product.GraphLineType >= 0 && product.GraphLineType < lineTypes) ? product.GraphLineType : -1;
    return form;
}

// An empty font size is accepted and means the default. Any other text must pass FontSizeValue.
// The message returned is shown to the user; nullopt means the form is accepted.
std::optional<std::string> CheckAppSettingsForm(const AppSettingsForm& form) {
    if (!form.fontSize.empty() && !FontSizeValue(form.fontSize))
        return "Graph Font Size: Please enter a number between 0.5 and 2.0.";
    return std::nullopt;
}

void ApplyAppSettingsForm(const AppSettingsForm& form, hcAppBase& app, OstaAppSettings& product) {
    app.TestFolder = form.testFolder;
    app.TestPlanFolder = form.planFolder;
    app.TestPlanDefault = form.defaultPlan;
    product.FontSize = form.fontSize;
    product.colorForeground = form.colorForeground;
    product.colorBackground = form.colorBackground;
    product.colorOverlay1 = form.colorOverlay1;
    product.colorOverlay2 = form.colorOverlay2;

    // The old logo is compared with the new one, so MarkReportLogoChanged is called only when the
    // path actually changes.
    const std::string oldLogo = app.AppLogo;
    app.AppLogo = form.reportLogo;
    if (oldLogo != app.AppLogo) app.MarkReportLogoChanged();

    app.AutoExportPdf = form.exportPdf;
    app.AutoExportXml = form.exportXml;
    app.AutoExportExcel = form.exportExcel;
    // A -1 port, meaning none selected, keeps the stored port.
    if (form.comPort >= 0) app.ComPort = form.comPort;
    // A port chosen here opens what the dialog's list showed at its number,
    // not the device that number opened before the list shifted.
    if (hcDevice* device = app.GetDevice()) device->SerialPort().ForgetOpenedDevice();
    app.USBEnabled = form.usbEnabled;
    // atoi is given only a listed choice, because an empty frequency is skipped.
    if (!form.lineFrequency.empty()) app.CyclesPerSecond = std::atoi(form.lineFrequency.c_str());
    for (int page = 0; page < kPrintGraphPages; ++page) product.*kPrintGraphPageFields[page] = form.printGraphPage[page];
    product.PrintInColor = form.printInColor;
    product.DisplayVelocityCurve = form.displayVelocityCurve;
    product.PrintTestPlan = form.printTestPlan;
    app.DeviceAutoDetect = form.autoDetect;
    // A -1 line type, meaning none selected, keeps the stored one.
    if (form.lineType >= 0) product.GraphLineType = form.lineType;

    // Saving comes last, after every field has been assigned.
    app.SaveSettings();
}

// 50 gives 1000/50 = 20 ms. Any other value is treated as 60 cycles, giving 1000/60 ≈ 16.667 ms.
double LinePeriodMs(int cyclesPerSecond) { return cyclesPerSecond == 50 ? 20.0 : 16.66666667; }
