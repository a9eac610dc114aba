// SPDX-License-Identifier: MIT
// Medians and the ROW lines of table.h.
#include "table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "measuring.h"

namespace bench {

// Sorts its own copy, so the caller's values keep their order. An even count averages the two
// middle values: {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> values) {
    // Without this, `middle - 1` would wrap around. NAN also fails the `<=` in compare(), so a
    // figure without samples reads MISS.
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The texts are not escaped, so a tab or newline in one would shift the columns.
void Table::row(const std::string& figure, const std::string& program, const std::string& baseline,
                const std::string& ratio, const std::string& target,
                const std::string& verdict) const {
    std::printf("ROW\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", platform_.c_str(), figure.c_str(),
                program.c_str(), baseline.c_str(), ratio.c_str(), target.c_str(), verdict.c_str());
}

// `scale` changes only the printed figures: 0.000012 with 1e6 and "us" prints "12.000 us".
void Table::compare(const std::string& figure, const char* unit, double scale, Comparison values,
                    double limit, const std::string& against, bool complete) const {
    const std::string pattern = std::string("%.3f ") + unit;
    // The unrounded ratio decides: 1.2004 against 1.2 prints as 1.200 but is a MISS.
    const char* verdict = !complete ? "MISS (unfinished)" : values.ratio <= limit ? "PASS" : "MISS";
    row(figure, format(pattern.c_str(), values.program * scale),
        format(pattern.c_str(), values.baseline * scale), format("%.3f", values.ratio),
        format("<= %.2f x ", limit) + against, verdict);
}

void Table::compare(const std::string& figure, const char* unit, double scale,
                    Comparison values) const {
    const std::string pattern = std::string("%.3f ") + unit;
    row(figure, format(pattern.c_str(), values.program * scale),
        format(pattern.c_str(), values.baseline * scale), format("%.3f", values.ratio));
}

}  // namespace bench
