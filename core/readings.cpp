/*
 * Holds a series of readings as parallel arrays, with one entry per reading in each array. Each
 * reading is built on a copy of a start state cached for the current pressure, first from the dry
 * bulb and then from the humidity property the file gave. Because the given kind is kept,
 * SetPressure can rebuild every state at a new pressure from the same inputs. Keep filters all the
 * arrays with one set of flags so they stay aligned.
 */
#include "core/readings.h"

#include <algorithm>

#include "core/air_state.h"
#include "core/psy_property.h"

namespace {

Property PropertyOf(ReadingHumidity kind) {
    switch (kind) {
        case ReadingHumidity::RH:
            return Property::RH;
        case ReadingHumidity::Tdp:
            return Property::Tdp;
        case ReadingHumidity::Twb:
            return Property::Twb;
        case ReadingHumidity::AH:
            return Property::AH;
        case ReadingHumidity::Pw:
            break;
    }
    // Pw, and any value outside the listed cases, maps to the vapour pressure.
    return Property::Pw;
}

// The State sheet's operations: the dry bulb, then the given property.
Outcome Build(AirState& s, float t, ReadingHumidity kind, float v) {
    const Outcome o = SetTdb(s, t);
    if (o != Outcome::Accepted) return o;
    return SetProperty(s, PropertyOf(kind), v);
}

// The value of the property a state was built from, as the operation kept it.
float GivenValue(const Readings& r, std::size_t i) {
    switch (r.given[i]) {
        case ReadingHumidity::RH:
            return r.rh[i];
        case ReadingHumidity::Tdp:
            return r.tdp[i];
        case ReadingHumidity::Twb:
            return r.twb[i];
        case ReadingHumidity::AH:
            return r.ah[i];
        case ReadingHumidity::Pw:
            break;
    }
    return r.pw[i];
}

template <class T>
void KeepFlagged(std::vector<T>& v, const std::vector<bool>& keep) {
    // An array whose length differs from keep, such as an empty time or hours array, is left as it
    // is.
    if (v.size() != keep.size()) return;
    std::size_t to = 0;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (keep[i]) v[to++] = v[i];
    v.resize(to);
}

}  // namespace

float HumidityRatioAt(float patm, float pw) {
    return PsyProperty(AH_Pw, patm, pw);
}

double Readings::TotalAmount() const {
    if (!timed()) return static_cast<double>(size());
    // For example, 8760 hourly weather records at 1.0 hour each give 8760 hours.
    if (hours.empty()) return static_cast<double>(size()) * hoursPerReading;
    double sum = 0.0;
    for (const float h : hours) sum += h;
    return sum;
}

const AirState& Readings::Start() {
    // The state is rebuilt only when patm has changed. Patm is stamped even when the pressure is
    // refused, so the next call does not try again.
    if (start_.Patm != patm) {
        start_ = StartState();
        // a pressure the program refuses is never set; the states stay at the last one taken
        if (SetPatm(start_, patm) != Outcome::Accepted) start_.Patm = patm;
    }
    return start_;
}

Outcome Readings::Add(float t, ReadingHumidity kind, float v) {
    // The state is a copy, so building it leaves the cached start unchanged for the next reading.
    AirState s = Start();
    const Outcome o = Build(s, t, kind, v);
    if (o != Outcome::Accepted) return o;
    tdb.push_back(s.Tdb);
    rh.push_back(s.RH);
    pw.push_back(s.Pw);
    ah.push_back(s.AH);
    tdp.push_back(s.Tdp);
    twb.push_back(s.Twb);
    given.push_back(kind);
    return o;
}

void Readings::Add(float t, float readingPw) {
    // The value is clamped to the range from 0 to the saturation pressure at t, and the outcome is
    // dropped.
    Add(t, ReadingHumidity::Pw, std::clamp(readingPw, 0.0f, PsyProperty(Pws_T, t)));
}

void Readings::SetPressure(float newPatm) {
    patm = newPatm;
    const AirState start = Start();
    for (std::size_t i = 0; i < size(); ++i) {
        AirState s = start;
        // A refused rebuild falls back to the old vapour pressure, capped at saturation, and its
        // kind becomes Pw so that later pressure changes keep it.
        if (Build(s, tdb[i], given[i], GivenValue(*this, i)) != Outcome::Accepted) {
            Build(s, tdb[i], ReadingHumidity::Pw, std::min(pw[i], s.Pws));
            given[i] = ReadingHumidity::Pw;
        }
        rh[i] = s.RH;
        pw[i] = s.Pw;
        ah[i] = s.AH;
        tdp[i] = s.Tdp;
        twb[i] = s.Twb;
    }
}

void Readings::Keep(const std::vector<bool>& keep) {
    KeepFlagged(tdb, keep);
    KeepFlagged(rh, keep);
    KeepFlagged(pw, keep);
    KeepFlagged(ah, keep);
    KeepFlagged(tdp, keep);
    KeepFlagged(twb, keep);
    KeepFlagged(given, keep);
    KeepFlagged(time, keep);
    KeepFlagged(hours, keep);
}
