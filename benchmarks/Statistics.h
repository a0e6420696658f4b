#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// Samples of one figure, summarised as mean and percentiles.
struct Statistics {
    std::vector<double> Samples;

    void Add(double value) { Samples.push_back(value); }
    // Room for `count` samples, so adding them allocates nothing while frames are counted.
    void Reserve(size_t count) { Samples.reserve(count); }
    bool Empty() const { return Samples.empty(); }
    double Mean() const
    {
        double sum = 0.0;
        for (const double sample : Samples)
            sum += sample;
        return Samples.empty() ? 0.0 : sum / static_cast<double>(Samples.size());
    }
    double Percentile(double fraction) const
    {
        if (Samples.empty())
            return 0.0;
        std::vector<double> sorted = Samples;
        std::sort(sorted.begin(), sorted.end());
        return sorted[static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1))];
    }
    double Median() const { return Percentile(0.5); }
};
