#pragma once

#include "chart/canvas.h"
#include "chart/chart_mapping.h"
#include "chart/chart_table.h"
#include "chart/chart_view.h"
#include "chart/psy_chart.h"
#include "core/air_state.h"

// The Mollier h-x diagram of the same view: humidity ratio x across (g/kg, 0 at the left edge,
// the saturation humidity ratio of the view's highest temperature at the right edge) and an
// oblique enthalpy axis up. The height of a state is its enthalpy less the latent heat at 0 degC,
// h - 2501 x = 1.006 t + 1.805 t x (kJ/kg dry air, the enthalpy of the property equations), so:
//   - isotherms are straight lines, horizontal at 0 degC, rising to the right above it and
//     falling below it (slope 1.805 t);
//   - lines of constant enthalpy are straight and fall to the right (slope -2501);
//   - the bottom edge is dry air at the view's lowest temperature, the top edge the higher end
//     of its highest isotherm;
//   - the saturation line runs from the lower left to the upper right, with the fog region
//     (air holding more water than it can as vapour) below it, shaded.
// The mapping is ChartMapping of kind ChartKind::Mollier; the view (temperature range, zoom,
// centre) is the psychrometric chart's, fixed by UpdateChart. Families follow the check boxes:
// T isotherms, RH curves (the 100 % one is the saturation line), AH and Pw as vertical lines,
// H as enthalpy lines at round values, SV as the psychrometric chart draws them, from their
// saturation point to their end. The overlays and layers mark the same states as on the
// psychrometric chart, through the mapping.
// In inch-pound units (ChartOptions::units) the lines lie at round IP values on the same plane:
// isotherms every 5 F (labels every 10 F), x in gr/lb, enthalpy in Btu/lb from 0 F dry air, Pw
// in psi; SV labels in ft3/lb and the title in psi. The RH curves are the same in both.
DrawOutcome DrawMollierChart(const AirState& s, const ChartTable& t, const ChartView& v,
                             const ChartOptions& o, const OverlayTexts& texts, Canvas& c,
                             const ChartLayers& layers = {});

// The shade of the fog region.
inline constexpr Rgb kFogColour{228, 236, 244};
