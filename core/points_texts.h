#pragma once

#include <string>
#include <vector>

#include "core/points_document.h"
#include "core/unit_system.h"

// The points and processes of a document as rows of text, as the points window shows them and
// the report prints them.
struct TextTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

// Name, what defines it ("Tdb 24, RH 50" or "Process 2") and the eleven properties in the
// State sheet's formats; in units u.
TextTable PointsTableTexts(const PointsDocument& d, UnitSystem u = UnitSystem::SI);

// From, to, kind, settings, dry-air flow, sensible, latent and total heat (kW), water (kg/h),
// SHR (empty where there is none). In IP: flow in lb/h, heat in Btu/h and the total in tons
// of refrigeration as well, water in lb/h.
TextTable ProcessTableTexts(const PointsDocument& d, UnitSystem u = UnitSystem::SI);
