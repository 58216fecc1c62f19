#pragma once

#include <cmath>
#include <cstdio>
#include <string>

// A year of one-minute readings as a log file: a daily and a yearly swing of temperature and
// humidity, the kind of file a greenhouse logger writes.
inline std::string YearOfMinuteReadings() {
    constexpr int kMinutes = 525600;
    std::string text = "Time,Tdb [C],RH [%]\n";
    text.reserve(static_cast<std::size_t>(kMinutes) * 32);
    char line[64];
    for (int m = 0; m < kMinutes; ++m) {
        const int day = m / 1440;
        const double year = std::sin(2.0 * M_PI * (day - 100) / 365.0);
        const double daily = std::sin(2.0 * M_PI * (m % 1440 - 480) / 1440.0);
        const double tdb = 14.0 + 10.0 * year + 5.0 * daily;
        const double rh = 65.0 - 20.0 * daily + 5.0 * std::sin(m * 0.013);
        const int month_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int month = 0, d = day;
        while (d >= month_days[month]) d -= month_days[month++];
        std::snprintf(line, sizeof line, "2023-%02d-%02d %02d:%02d,%.2f,%.1f\n", month + 1, d + 1,
                      m % 1440 / 60, m % 60, tdb, rh);
        text += line;
    }
    return text;
}
