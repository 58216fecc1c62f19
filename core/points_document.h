#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/air_processes.h"
#include "core/air_state.h"
#include "core/design_zone.h"
#include "core/point_input.h"

// A design document: named states of air at one pressure and the processes between them.
// Every operation either succeeds or returns a message and leaves the document as it was.

struct DocPoint {
    std::string name;
    PointInput input;
    AirState state{};  // completed from `input` at the document's pressure
};

enum class ProcessKind { Sensible, CoolingToPoint, CoolingByAdp, Steam, Adiabatic, Mixing };
inline constexpr ProcessKind kProcessKinds[] = {
    ProcessKind::Sensible, ProcessKind::CoolingToPoint, ProcessKind::CoolingByAdp,
    ProcessKind::Steam,    ProcessKind::Adiabatic,      ProcessKind::Mixing};

std::string_view KindName(ProcessKind k);  // "Sensible heating or cooling", ...
std::string_view KindKey(ProcessKind k);   // "sensible", ... (the file's words)

// A dry-air flow given as mass (kg/s) or as volume (m3/h at the entering point's SV).
struct FlowInput {
    bool volume = false;
    float value = 1.0f;
};

struct DocProcess {
    ProcessKind kind = ProcessKind::Sensible;
    std::string from;
    // The leaving point: given for CoolingToPoint, computed and written by every other kind.
    std::string to;
    std::string second;  // Mixing: the second stream
    FlowInput flow, secondFlow;
    // Sensible: Tdb; Steam: RH or AH; Adiabatic: Tdb or RH.
    Property target = Property::Tdb;
    float targetValue = 0.0f;
    float adp = 0.0f, bypass = 0.0f;  // CoolingByAdp
    ProcessLoads loads;               // computed
};

struct PointsDocument {
    float patm = 101.325f;
    std::vector<DocPoint> points;
    std::vector<DocProcess> processes;
    std::vector<DesignZone> zones;  // drawn on the chart, targets for the readings
};

bool operator==(const FlowInput& a, const FlowInput& b);

// Index of the point of that name, or -1.
int FindPoint(const PointsDocument& d, std::string_view name);
// Index of the process that computes the point, or -1.
int ProducerOf(const PointsDocument& d, std::string_view name);

// Empty when the name can be given to a new point (or to point `except`).
std::string CheckPointName(const PointsDocument& d, std::string_view name, int except = -1);

// Solves every point from its input at the document's pressure, then runs the processes in
// order; a process may use points that are given or computed by an earlier process.
std::string Recompute(PointsDocument& d);

std::string AddPoint(PointsDocument& d, std::string name, const PointInput& in);
std::string SetPointInput(PointsDocument& d, int index, const PointInput& in);
std::string RenamePoint(PointsDocument& d, int index, std::string name);
std::string RemovePoint(PointsDocument& d, int index);
// A new process; the point it computes is added when no point has its name.
std::string AddProcess(PointsDocument& d, const DocProcess& p);
std::string ReplaceProcess(PointsDocument& d, int index, const DocProcess& p);
std::string RemoveProcess(PointsDocument& d, int index);
// A new pressure: every point solved again from its input.
std::string SetDocumentPressure(PointsDocument& d, float patm);

// Design zones: checked by CheckDesignZone, names unique among the zones, at most kMaxZones.
int FindZone(const PointsDocument& d, std::string_view name);
std::string CheckZoneIn(const PointsDocument& d, const DesignZone& z, int except = -1);
std::string AddZone(PointsDocument& d, const DesignZone& z);
std::string ReplaceZone(PointsDocument& d, int index, const DesignZone& z);
std::string RemoveZone(PointsDocument& d, int index);

// Limits of a flow, in either unit.
inline constexpr float kMaxFlow = 1.0e6f;
inline constexpr std::size_t kMaxPoints = 1000;
inline constexpr std::size_t kMaxProcesses = 1000;
inline constexpr std::size_t kMaxNameLength = 100;
