#pragma once

#include <QString>

// The face of every text the program shows, on the chart and in its windows: Liberation Sans,
// a narrow face with the metrics of Arial, loaded from the installed font file so the fixed
// places of the windows and the chart's unit box hold their texts whatever the desktop's
// sans-serif is. Where the file is missing, the platform's sans-serif stands in.
QString TextFace();

// The installed font file TextFace() loads.
inline constexpr const char* kTextFaceFile =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
