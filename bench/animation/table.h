// SPDX-License-Identifier: MIT
// The figures and how they are printed.
//
// Program and baseline figures are medians over the rounds. A ratio is the
// median of the rounds' own ratios, each taken between samples measured side
// by side (or, for start-up, one after the other), so that the load of the
// moment cancels out.
//
// Each figure is one tab-separated line on stdout, "ROW <platform> <figure>
// <program> <baseline> <ratio> <target> <verdict>", which bench/run gathers
// into its table.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace bench {

double median(std::vector<double> values);

// The median of measure(program[i], baseline[i]) over the rounds i.
template <typename Item, typename Measure>
double medianOf(const std::vector<Item>& program, const std::vector<Item>& baseline,
                Measure measure) {
    std::vector<double> values;
    for (std::size_t i = 0; i < program.size() && i < baseline.size(); ++i) {
        values.push_back(measure(program[i], baseline[i]));
    }
    return median(values);
}

template <typename Item, typename Measure>
double medianOf(const std::vector<Item>& items, Measure measure) {
    return medianOf(items, items, [&](const Item& item, const Item&) { return measure(item); });
}

class Table {
public:
    explicit Table(std::string platform) : platform_(std::move(platform)) {}

    void row(const std::string& figure, const std::string& program, const std::string& baseline,
             const std::string& ratio = "-", const std::string& target = "-",
             const std::string& verdict = "-") const;

    struct Comparison {
        double program, baseline, ratio;
    };

    // A figure beside its baseline, with the ratio that the target bounds.
    void compare(const std::string& figure, const char* unit, double scale, Comparison values,
                 double limit, const std::string& against, bool complete = true) const;
    // A figure beside its baseline, with their ratio and no target.
    void compare(const std::string& figure, const char* unit, double scale,
                 Comparison values) const;

private:
    std::string platform_;
};

}  // namespace bench
