/*
 * Holds every curve table of the chart in one fixed array of floats, each region reached through a
 * mutable and a const accessor at a fixed offset. Rows of 111 entries cover Tdb indices 0..110.
 * The relative-humidity curves fill the first 1221 floats, and the saturation row is their
 * eleventh row. After them come the dry-bulb lines, the humidity-ratio and vapour-pressure levels,
 * and four 112-entry regions each for the enthalpy and specific-volume families. Builders write
 * these regions and the drawing code reads them.
 */
#pragma once

#include <array>

// The curve tables of the chart: 2380 floats, regions reached through accessors so
// index arithmetic lives here only. j is a Tdb index (Tdb + 40), 0..110.
class ChartTable {
  public:
    static constexpr int kSize = 2380;
    static constexpr int kStateLine = 111;  // slot of the line through the current state

    // Row i starts at i * 111, so RHCurve(3, 50) is v_[383], and i = 10 lands on the saturation
    // row that sat and SatRow read.
    float& RHCurve(int i, int j) { return v_[i * 111 + j]; }  // i = 0..10 (RH 10 i %)
    float RHCurve(int i, int j) const { return v_[i * 111 + j]; }
    float sat(int j) const { return v_[1110 + j]; }
    const float* RHRow(int i) const { return v_.data() + i * 111; }  // 111 entries
    const float* SatRow() const { return RHRow(10); }
    float& TLineX(int j) { return v_[1221 + j]; }
    float TLineX(int j) const { return v_[1221 + j]; }
    float& TLineTop(int j) { return v_[1332 + j]; }
    float TLineTop(int j) const { return v_[1332 + j]; }
    float& AHRef() { return v_[1443]; }
    float AHRef() const { return v_[1443]; }
    // Index 0 would reach the same slot as AHRef, so the levels start at 1.
    float& AHStart(int i) { return v_[1443 + i]; }  // i = 1..9
    float AHStart(int i) const { return v_[1443 + i]; }
    float& AHLevel(int i) { return v_[1453 + i]; }
    float AHLevel(int i) const { return v_[1453 + i]; }
    float& PwRef() { return v_[1463]; }
    float PwRef() const { return v_[1463]; }
    float& PwStart(int i) { return v_[1463 + i]; }
    float PwStart(int i) const { return v_[1463 + i]; }
    float& PwLevel(int i) { return v_[1473 + i]; }
    float PwLevel(int i) const { return v_[1473 + i]; }
    // Each of these eight regions has 112 slots: 0..110 follow the Tdb indices, and slot 111
    // (kStateLine) holds the line through the current state.
    float& HStartX(int j) { return v_[1483 + j]; }  // j = 0..111
    float HStartX(int j) const { return v_[1483 + j]; }
    float& HStartW(int j) { return v_[1595 + j]; }
    float HStartW(int j) const { return v_[1595 + j]; }
    float& HEndX(int j) { return v_[1707 + j]; }
    float HEndX(int j) const { return v_[1707 + j]; }
    float& HEndW(int j) { return v_[1819 + j]; }
    float HEndW(int j) const { return v_[1819 + j]; }
    float& SVStartX(int j) { return v_[1931 + j]; }
    float SVStartX(int j) const { return v_[1931 + j]; }
    float& SVStartW(int j) { return v_[2043 + j]; }
    float SVStartW(int j) const { return v_[2043 + j]; }
    float& SVEndX(int j) { return v_[2155 + j]; }
    float SVEndX(int j) const { return v_[2155 + j]; }
    float& SVEndW(int j) { return v_[2267 + j]; }
    float SVEndW(int j) const { return v_[2267 + j]; }

    const std::array<float, kSize>& raw() const { return v_; }

  private:
    std::array<float, kSize> v_{};
};
