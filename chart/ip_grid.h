#pragma once

#include "chart/canvas.h"
#include "chart/chart_table.h"
#include "chart/chart_view.h"

struct ChartOptions;

// The chart's own lines and labels in inch-pound units. The plane stays the SI one (dry bulb in
// degC across, humidity ratio in kg/kg up), so points, overlays and layers are placed as in SI;
// only the lines differ: they lie at round IP values, not at relabelled SI ones.
//
// Dry bulb every 5 F (labels every 10 F), humidity ratio in grains per pound on the right, vapour
// pressure in psi, enthalpy in Btu/lb (from 0 F dry air), specific volume in ft3/lb. The relative
// humidity curves are the same in both systems and stay with the SI drawing.

// "Patm : 14.696  psi" in place of the SI title.
void DrawIPTitle(Canvas& c, float patm);
// The unit box with the IP units.
void DrawIPUnitBox(Canvas& c);
// The T, AH, Pw, H and SV families the options ask for, over the tables of the last update.
void DrawIPFamilies(Canvas& c, const ChartTable& t, const ChartView& v, const ChartOptions& o,
                    float patm);

// The step of round lines over a span of values: 1, 2 or 5 times a power of ten, the smallest
// that gives at most maxLines lines; 0 for a span that is not positive or not finite.
double RoundStep(double span, int maxLines);
