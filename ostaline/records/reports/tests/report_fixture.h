#pragma once
// Fixtures of the report tests: report values set by hand (every number known)
// and the three fixture shots, written as .dat files and read by the test
// object, whose analysis then feeds the reports.

#include <memory>
#include <string>
#include <vector>

#include "ostaline/records/reports/ostaReportValues.h"
#include "testsupport/records/shot_file_builder.h"

namespace report_test {

// Values of a shot of the type with two contacts (channels 1 and 2) and,
// unless travels is 0, that many travel channels. Times: open 20.5 and 21.0,
// open resistor 25.0 and 26.0, close 40.0 and 41.5, close resistor 44.0 and
// 45.0, second open 60.0 and 60.25, second open resistor 64.0 and 65.0; the
// first contact's open time was overridden from 20.0.
inline ReportValues SampleValues(int shotType, bool resistor, int travels = 1) {
    ReportValues v;
    v.fileName = "SHOT1.DAT";
    v.programVersion = "2.1.0";
    v.reportLogo = "/opt/osta/report_logo.bmp";
    v.shotDate = "03/14/26";
    v.shotTime = "10:25:07";
    v.planTexts = {"Utility", "Station", "Circuit", "Maker", "Model", "SN1", "Operator", "Comment one", ""};
    v.shotType = shotType;
    v.isDual = shotType >= 2 && shotType <= 4;
    v.hasResistor = resistor;
    v.startsClosed = shotType == 0 || shotType == 2 || shotType == 4;
    v.distanceUnit = "in.";
    v.velocityUnit = "ft/s";
    v.displayFactor = 1.0;
    v.plan.ctOpenLow = 18.0;
    v.plan.ctOpenHigh = 22.0;
    v.plan.ctOpenDelta = 1.0;
    v.plan.ctCloseLow = 38.0;
    v.plan.ctCloseHigh = 42.0;
    v.plan.ctCloseDelta = 1.0;
    v.plan.ctLiveLow = 15.0;
    v.plan.ctLiveHigh = 25.0;
    v.plan.ctDeadLow = 15.0;
    v.plan.ctDeadHigh = 19.0;
    v.plan.passFailCheck = 1;
    v.plan.rateFlags = resistor ? 0x86 : 0x00;
    v.planPointTexts = {"CT", "CT+0.50 in.", "25.00 Percent", "0.30 in."};
    v.operationPointTexts = {"CT", "CT+0.50 in."};
    ReportContact first;
    first.channel = 1;
    const double firstTimes[6] = {20.5, 25.0, 40.0, 44.0, 60.0, 64.0};
    ReportContact second;
    second.channel = 2;
    const double secondTimes[6] = {21.0, 26.0, 41.5, 45.0, 60.25, 65.0};
    for (int i = 0; i < 6; ++i) {
        first.times[i] = first.measured[i] = firstTimes[i];
        second.times[i] = second.measured[i] = secondTimes[i];
    }
    first.measured[0] = 20.0;
    first.bounce[0] = 1.25;
    first.bounce[1] = 0.5;
    first.wipe = 0.25;
    first.openPass = first.closePass = 1;
    second.openPass = 1;
    second.closePass = 0;
    v.contacts = {first, second};
    for (int i = 0; i < travels; ++i) {
        v.travels.push_back(ReportTravel{5.5, 12.25, 0.5, 0.25, 6.0, 1, 0, 1, 1, 1});
    }
    v.hasTravel = travels > 0;
    v.v1Min = 118.7;
    v.v1Max = 125.2;
    v.initiatorCurrent = 4.5;
    v.probeTime = 12.345;
    return v;
}

// What a fixture shot's breaker fails to do.
struct FixtureFaults {
    int secondContactOperations = -1;  // operations contact 2 makes; -1: all of the test type's
    bool stillTravel = false;          // the travel channel never moves
};

// Two contacts switching 50 samples apart, in the operations of the test
// type, and a travel channel moving through the first operation.
inline testsupport::ShotFileBuilder FixtureShot(std::uint16_t type, bool resistor, FixtureFaults faults = {}) {
    constexpr int kSamples = 12000;
    const bool startsClosed = type == 0 || type == 2 || type == 4;
    const int operations = type == 4 ? 3 : (type == 2 || type == 3) ? 2 : 1;
    auto contact = [&](int shift) {
        std::vector<std::uint16_t> samples(kSamples, startsClosed ? 0 : 255);
        bool closed = startsClosed;
        const int made = shift != 0 && faults.secondContactOperations >= 0 ? faults.secondContactOperations
                                                                          : operations;
        for (int op = 0; op < made; ++op) {
            const int edge = 2000 + 4000 * op + shift;
            const int middle = resistor ? 200 : (closed ? 100 : 50);
            for (int i = edge; i < kSamples; ++i) samples[i] = static_cast<std::uint16_t>(middle);
            for (int i = edge + 40; i < kSamples; ++i) samples[i] = closed ? 255 : 0;
            closed = !closed;
        }
        return samples;
    };
    testsupport::PlanBuilder plan;
    plan.ContactLimit(0, 95).ContactLimit(1, 105).ContactLimit(2, 5).ContactLimit(6, 95).ContactLimit(7, 105);
    plan.Manufacturer("Maker & Sons <HV>").Model("SB-145").PassFailCheck(1);
    testsupport::ShotFileBuilder shot;
    shot.Type(type).Resistor(resistor).Plan(plan).DateTime("03/14/26", "10:25:07");
    shot.Channel(1, contact(0)).Channel(2, contact(50));
    std::vector<std::uint16_t> travel(kSamples, 32768);
    for (int i = 0; i < kSamples && !faults.stillTravel; ++i) {
        if (i >= 1900) travel[i] = static_cast<std::uint16_t>(32768 + std::min(i - 1900, 1000) * 2);
    }
    shot.Channel(28, startsClosed ? travel : std::vector<std::uint16_t>(travel.rbegin(), travel.rend()));
    return shot;
}

}  // namespace report_test
