#include "testsupport/records/travel_ramp_shots.h"

namespace testsupport {

ShotFileBuilder TravelRampShot::File(ShotFileBuilder::Form form) const {
    PlanBuilder plan;
    plan.Units(0).RateFlags(rateFlags).TravelPoint(0, 1, 0, 0.0, 0.0).TravelPoint(0, 2, 3, 0.0, secondPointOffset);
    std::vector<std::uint16_t> travel(samples);
    for (int i = 0; i < samples; ++i) {
        const int moved = kRampCountsPerSample * i;
        travel[i] = static_cast<std::uint16_t>(falling ? 60000 - moved : 1000 + moved);
    }
    ShotFileBuilder file;
    file.SetForm(form).Type(0).Plan(plan).Channel(1, ContactTrace(samples, {contactSample})).Channel(28, travel);
    if (oldFormat) file.Identifier(0xAB01);
    return file;
}

std::vector<TravelRampShot> TravelRampShots(double oldLowRatePeriod) {
    struct Record {
        const char* name;
        int samples;
        bool oldFormat;
    };
    const Record records[] = {
        {"20000 samples", 20000, false}, {"12000 samples", 12000, false}, {"8000 samples (low rate)", 8000, false},
        {"10000 samples (low rate)", 10000, false}, {"old format, 8000 samples", 8000, true}};
    struct Rate {
        std::uint8_t flags;
        double period;  // ms, at the normal rate
    };
    const Rate rates[] = {{0x00, 0.05}, {0x40, 0.5}, {0x01, 1.0}};
    std::vector<TravelRampShot> shots;
    for (const Record& record : records) {
        for (const Rate& rate : rates) {
            const bool lowRate = record.samples < 12000;
            double period = lowRate ? 2 * rate.period : rate.period;
            if (lowRate && record.oldFormat && oldLowRatePeriod != 0.0) period = oldLowRatePeriod;
            const double end = record.samples * period;  // the record's length
            // Contact 1 opens at 500 ms (at every rate) and three quarters
            // into the record (past 1000 ms at the slower rates).
            for (const int contact : {static_cast<int>(500.0 / period), record.samples * 3 / 4}) {
                const double ct = contact * period;
                const struct {
                    const char* where;
                    double offset;
                } points[] = {{"inside", (end - ct) / 2},
                              {"on the end", end - ct},
                              {"just past the end", end - ct + 5 * period},
                              {"1000 ms past the end", end - ct + 1000.0}};
                for (const auto& point : points) {
                    for (const bool falling : {false, true}) {
                        shots.push_back({std::string(record.name) + ", " + std::to_string(period) + " ms, CT at " +
                                             std::to_string(ct) + " ms, CT + " + std::to_string(point.offset) +
                                             " ms " + point.where + (falling ? ", falling" : ", rising"),
                                         record.samples, rate.flags, record.oldFormat, falling, period, contact,
                                         point.offset});
                    }
                }
            }
        }
    }
    return shots;
}

}  // namespace testsupport
