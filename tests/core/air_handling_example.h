#pragma once

#include <string>

#include "core/points_document.h"

// The flows and coil of the air-handling example.
struct AirHandlingFlows {
    float outdoorRh;
    FlowInput outdoor, ret;  // the two streams that are mixed
    FlowInput supply;        // through the coil and the reheater
    float bypass;            // of the coil, whose ADP is 10 degC
};

// Outdoor air (32 degC) and return air (24 degC, 50 %) mixed, cooled and dehumidified by a
// coil, reheated to 16 degC. Gives the first refusal, or "" when all of it is in the document.
inline std::string AddAirHandling(PointsDocument& d, const AirHandlingFlows& f) {
    std::string e = AddPoint(d, "Outdoor", {Property::Tdb, 32, Property::RH, f.outdoorRh});
    if (e.empty()) e = AddPoint(d, "Return", {Property::Tdb, 24, Property::RH, 50});
    DocProcess mix;
    mix.kind = ProcessKind::Mixing;
    mix.from = "Outdoor";
    mix.second = "Return";
    mix.to = "Mixed";
    mix.flow = f.outdoor;
    mix.secondFlow = f.ret;
    if (e.empty()) e = AddProcess(d, mix);
    DocProcess coil;
    coil.kind = ProcessKind::CoolingByAdp;
    coil.from = "Mixed";
    coil.to = "Off coil";
    coil.flow = f.supply;
    coil.adp = 10;
    coil.bypass = f.bypass;
    if (e.empty()) e = AddProcess(d, coil);
    DocProcess reheat;
    reheat.kind = ProcessKind::Sensible;
    reheat.from = "Off coil";
    reheat.to = "Supply";
    reheat.flow = f.supply;
    reheat.targetValue = 16;
    if (e.empty()) e = AddProcess(d, reheat);
    return e;
}
