#pragma once

#include <string>
#include <string_view>

#include "core/air_state.h"
#include "core/calc_outcome.h"
#include "core/column_texts.h"

// A leaf is a saturated surface at its own temperature; its vapour pressure
// deficit is its saturation pressure minus the vapour pressure of the air.

inline constexpr float kLeafTdbMin = -40.0f;
inline constexpr float kLeafTdbMax = 70.0f;

struct LeafValues {
    float Tdb, AH, H, SV, Hfg, DOS, Pws;  // DOS in per cent
    float VPD;
};

// The leaf at temperature t in air s (only Patm and Pw of s are read).
LeafValues ComputeLeaf(const AirState& s, float t);

// The deficit shown for leaf temperature t; no range test.
float VaporPressureDeficit(const AirState& s, float t);

// What the VPD sheet writes: the leaf column (Tdb as typed, RH "100") and the deficit.
struct LeafUpdate : Verdict {
    ColumnTexts leaf;
    std::string vpd;
};

// Leaving the leaf Tdb field: range test -40..70, then the whole column.
LeafUpdate LeafTdbEntered(const AirState& s, std::string_view text);

// Cal_VPD: the deficit field alone from the leaf Tdb text, with no range test.
LeafUpdate CalVPD(const AirState& s, std::string_view text);
