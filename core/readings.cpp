#include "core/readings.h"

#include "core/psy_property.h"

float HumidityRatioAt(float patm, float pw) {
    return PsyProperty(AH_Pw, patm, pw);
}

void Readings::SetPressure(float newPatm) {
    patm = newPatm;
    for (std::size_t i = 0; i < pw.size(); ++i) ah[i] = HumidityRatioAt(patm, pw[i]);
}

void Readings::Add(float readingTdb, float readingPw) {
    tdb.push_back(readingTdb);
    pw.push_back(readingPw);
    ah.push_back(HumidityRatioAt(patm, readingPw));
}
