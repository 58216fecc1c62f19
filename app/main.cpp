#include <cstdio>

#include "core/air_state.h"
#include "core/number_format.h"
#include "core/property_info.h"

// Until the main window exists: print the start state as the State sheet shows it.
int main() {
    const AirState s = StartState();
    for (int i = 0; i < kPropertyCount; ++i) {
        const auto p = static_cast<Property>(i);
        const PropertyInfo& info = InfoOf(p);
        std::printf("%-4s %10s %s\n", std::string(info.caption).c_str(),
                    FormatFloat(info.pattern, ShownValue(s, p)).c_str(),
                    std::string(info.unit).c_str());
    }
    return 0;
}
