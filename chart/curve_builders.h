#pragma once

#include "chart/chart_table.h"
#include "core/air_state.h"

// Where a row that increases with its index reaches value; extrapolated outside.
float FracIndex(const float* row, float value, int last);

// Pressure tables: built at start and when the pressure changes.
void BuildRHCurves(ChartTable& t, float patm);
void BuildTLines(ChartTable& t);

// View tables for the right edge index r = ViewRight; rebuilt by every drawing.
void BuildAHLines(ChartTable& t, int r);
void BuildPwLines(ChartTable& t, int r, float patm);
void BuildHLines(ChartTable& t, int r, const AirState& s);
void BuildSVLines(ChartTable& t, int r, const AirState& s);
