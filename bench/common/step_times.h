#pragma once
// Each named step's time added up over a benchmark's iterations and reported
// as its mean in ms, one counter a step.

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

namespace bench {

using Clock = std::chrono::steady_clock;

class StepTimes {
public:
    template <typename Step>
    void Time(const std::string& name, Step&& step) {
        const Clock::time_point start = Clock::now();
        step();
        Add(name, Clock::now() - start);
    }
    void Add(const std::string& name, Clock::duration spent) {
        totals_[name] += std::chrono::duration<double, std::milli>(spent).count();
    }
    void Report(benchmark::State& state) const {
        for (const auto& [name, ms] : totals_)
            state.counters[name] = benchmark::Counter(ms, benchmark::Counter::kAvgIterations);
    }

private:
    std::map<std::string, double> totals_;
};

}  // namespace bench
