#pragma once

// Which diagram the chart draws. Both show the same states of moist air; only the mapping
// between a state and a pixel and the grid drawn differ.
enum class ChartKind {
    Psychrometric = 0,  // dry bulb across, humidity ratio up (the ASHRAE tradition)
    Mollier = 1,        // humidity ratio across, temperature up on an oblique enthalpy axis
};
