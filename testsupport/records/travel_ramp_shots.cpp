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
        {"10000 samples (low rate)", 10000, false}, {"old format, 8000 samples", 8000, true},
        {"old format, 10000 samples", 10000, true}};
    struct Rate {
        std::uint8_t flags;
        double period;  // ms, at the normal rate
    };
    const Rate rates[] = {{0x00, 0.05}, {0x40, 0.5}, {0x01, 1.0}};
    std::vector<TravelRampShot> shots;
    const auto add = [&shots](const char* record, int samples, std::uint8_t rateFlags, bool oldFormat, double period,
                              int contact, const char* where, double offset) {
        for (const bool falling : {false, true}) {
            shots.push_back({std::string(record) + ", " + std::to_string(period) + " ms, CT at " +
                                 std::to_string(contact * period) + " ms, CT + " + std::to_string(offset) + " ms " +
                                 where + (falling ? ", falling" : ", rising"),
                             samples, rateFlags, oldFormat, falling, period, contact, offset});
        }
    };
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
                for (const auto& point : points) add(record.name, record.samples, rate.flags, record.oldFormat, period,
                                                     contact, point.where, point.offset);
            }
            // Contact 1 opens 40 and 10 samples before the record's end, and
            // the second point lies within two samples of sample n - 1, its
            // time counted from the contact's sample as n - 1 - contact
            // periods. At every rate and length one of these is the time at
            // which the program reads its last recorded sample (in a channel
            // that fills its cap the loader makes the last slot a copy of the
            // one before), one is a sample before it and the others lie past
            // it. One sample read wrong there moves the velocity by 2.5 % or
            // 10 %. (A point between two samples reads the earlier one at its
            // own time, at the end as anywhere in the record: not here.)
            for (const int contact : {record.samples - 40, record.samples - 10}) {
                const double toLast = (record.samples - 1 - contact) * period;
                const struct {
                    const char* where;
                    double samples;
                } points[] = {{"2 samples before sample n - 1", -2.0},
                              {"1 sample before sample n - 1", -1.0},
                              {"on sample n - 1", 0.0},
                              {"1 sample past sample n - 1", 1.0},
                              {"2 samples past sample n - 1", 2.0}};
                for (const auto& point : points) add(record.name, record.samples, rate.flags, record.oldFormat, period,
                                                     contact, point.where, toLast + point.samples * period);
            }
        }
    }
    return shots;
}

}  // namespace testsupport
