/*
 * Keeps a document of named air points and the processes linking them, and recomputes every state
 * after each edit. Each editing function tests its arguments, then Apply copies the document,
 * makes the change on the copy and runs Recompute. Only when both succeed does the copy replace
 * the caller's document, so a refused edit leaves it untouched. Recompute solves the given points,
 * then runs the processes in list order, each reading points given or produced earlier and writing
 * its result point. Points and processes refer to each other by name, not index; design zones are
 * edited directly, outside this recomputation.
 */
#include "core/points_document.h"

#include <cmath>
#include <utility>

#include "core/number_format.h"
#include "core/property_info.h"

namespace {

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// "Point 6 "Supply"": every message counts points from 1, as processes are counted.
std::string PointLabel(int i, std::string_view name) {
    // i is the zero-based index: i = 5 and name Supply give Point 6 "Supply".
    return "Point " + std::to_string(i + 1) + " " + Quoted(name);
}

std::string ProcessLabel(int i) {
    return "Process " + std::to_string(i + 1);
}

bool UsesPoint(const DocProcess& p, std::string_view name) {
    // The second stream counts only for Mixing; a second name left in a process of another kind
    // does not hold the point.
    return p.from == name || p.to == name || (p.kind == ProcessKind::Mixing && p.second == name);
}

std::string CheckFlow(const FlowInput& f, std::string_view which) {
    // Written as a negated range so that NaN fails too: 0 and negatives are refused, kMaxFlow
    // itself is accepted.
    if (!(f.value > 0.0f && f.value <= kMaxFlow))
        return std::string(which) + " " + FormatShortest(f.value) + " lies outside 0 .. " +
               FormatShortest(kMaxFlow) + " (above 0).";
    return {};
}

double MassFlow(const FlowInput& f, const AirState& at) {
    // A volume flow becomes a mass flow at the state it is measured at; otherwise value already is
    // a mass flow.
    return f.volume ? MassFlowFromVolume(f.value, at) : f.value;
}

// The leaving state of a process whose points before it are complete.
Result<AirState> RunProcess(const PointsDocument& d, const DocProcess& p, const AirState& in) {
    // CheckProcess must have passed, so the FindPoint results used as indices below are never -1.
    switch (p.kind) {
        case ProcessKind::Sensible:
            return SensibleToTdb(in, p.targetValue);
        case ProcessKind::CoolingToPoint: {
            // This kind computes no leaving state: it takes the given point and returns it unless
            // CheckCoolingLeaving gives a reason against it.
            const AirState out = d.points[FindPoint(d, p.to)].state;
            std::string why = CheckCoolingLeaving(in, out);
            if (!why.empty()) return Refusal{std::move(why)};
            return out;
        }
        case ProcessKind::CoolingByAdp:
            return CoolingByAdp(in, p.adp, p.bypass);
        case ProcessKind::Steam:
            return p.target == Property::AH ? SteamToAH(in, p.targetValue)
                                            : SteamToRH(in, p.targetValue);
        case ProcessKind::Adiabatic:
            return p.target == Property::RH ? AdiabaticToRH(in, p.targetValue)
                                            : AdiabaticToTdb(in, p.targetValue);
        case ProcessKind::Mixing: {
            // Each stream's volume flow is converted at its own state.
            const AirState& b = d.points[FindPoint(d, p.second)].state;
            return MixStreams(in, MassFlow(p.flow, in), b, MassFlow(p.secondFlow, b));
        }
    }
    // Reached only for a value outside the listed kinds.
    return Refusal{"Unknown kind of process."};
}

std::string CheckTarget(const DocProcess& p) {
    // Sensible aims at Tdb, Steam at RH or AH, Adiabatic at Tdb or RH; RunProcess reads exactly
    // these targets.
    const bool ok =
        (p.kind == ProcessKind::Sensible && p.target == Property::Tdb) ||
        (p.kind == ProcessKind::Steam && (p.target == Property::RH || p.target == Property::AH)) ||
        (p.kind == ProcessKind::Adiabatic &&
         (p.target == Property::Tdb || p.target == Property::RH));
    if (ok) return {};
    return std::string(KindName(p.kind)) + " cannot aim at " +
           std::string(InfoOf(p.target).caption) + ".";
}

// Checks one process against the points known so far (given ones and earlier results).
std::string CheckProcess(const PointsDocument& d, int index, const std::vector<bool>& ready) {
    const DocProcess& p = d.processes[index];
    const std::string where = ProcessLabel(index) + ": ";
    // Tells a name that is no point apart from one that exists but is not ready yet, that is, one
    // produced by this or a later process.
    auto needReady = [&](std::string_view name, std::string_view role) -> std::string {
        const int i = FindPoint(d, name);
        if (i < 0) return where + std::string(role) + " " + Quoted(name) + " is not a point.";
        if (!ready[i])
            return where + std::string(role) + " " + Quoted(name) +
                   " is computed by a later process.";
        return {};
    };
    // The first failure is returned, so a message names one problem only.
    if (std::string e = needReady(p.from, "the entering point"); !e.empty()) return e;
    if (std::string e = CheckFlow(p.flow, "the flow"); !e.empty()) return where + e;
    switch (p.kind) {
        case ProcessKind::CoolingToPoint:
            // The leaving point of cooling to a point is read, not written, so it must be ready
            // already.
            if (std::string e = needReady(p.to, "the leaving point"); !e.empty()) return e;
            if (p.to == p.from) return where + "the leaving point is the entering point.";
            break;
        case ProcessKind::Mixing:
            if (std::string e = needReady(p.second, "the second stream"); !e.empty()) return e;
            if (std::string e = CheckFlow(p.secondFlow, "the second flow"); !e.empty())
                return where + e;
            // Mixing goes on to the result tests shared with the other producing kinds;
            // CheckTarget below is skipped for it and for CoolingByAdp.
            [[fallthrough]];
        default:
            if (p.kind == ProcessKind::Sensible || p.kind == ProcessKind::Steam ||
                p.kind == ProcessKind::Adiabatic) {
                if (std::string e = CheckTarget(p); !e.empty()) return where + e;
            }
            // A producing process writes into an existing point, so its result must already be
            // one.
            if (FindPoint(d, p.to) < 0)
                return where + "the result " + Quoted(p.to) + " is not a point.";
            if (p.to == p.from || (p.kind == ProcessKind::Mixing && p.to == p.second))
                return where + "the result " + Quoted(p.to) + " is also an entering point.";
            // ProducerOf gives the first producing process, so of two processes aiming at one
            // point the later is refused.
            if (ProducerOf(d, p.to) != index)
                return where + "the result " + Quoted(p.to) + " is computed by another process.";
            if (ready[FindPoint(d, p.to)])
                return where + "the result " + Quoted(p.to) + " is used before it is computed.";
            break;
    }
    return {};
}

// Renames a point and every mention of it.
void RenameIn(PointsDocument& n, const std::string old, const std::string& name) {
    for (DocProcess& p : n.processes) {
        if (p.from == old) p.from = name;
        if (p.to == old) p.to = name;
        if (p.second == old) p.second = name;
    }
    n.points[FindPoint(n, old)].name = name;
}

// change returns an error text or empty. Recompute also refills the copy's states, loads and
// result inputs, which d receives by the move.
template <class Change>
std::string Apply(PointsDocument& d, Change change) {
    PointsDocument next = d;
    if (std::string e = change(next); !e.empty()) return e;
    if (std::string e = Recompute(next); !e.empty()) return e;
    d = std::move(next);
    return {};
}

}  // namespace

bool operator==(const FlowInput& a, const FlowInput& b) {
    // The float values are compared exactly.
    return a.volume == b.volume && a.value == b.value;
}

std::string_view KindName(ProcessKind k) {
    switch (k) {
        case ProcessKind::Sensible:
            return "Sensible heating or cooling";
        case ProcessKind::CoolingToPoint:
            return "Cooling and dehumidification to a point";
        case ProcessKind::CoolingByAdp:
            return "Cooling and dehumidification by ADP";
        case ProcessKind::Steam:
            return "Steam humidification";
        case ProcessKind::Adiabatic:
            return "Adiabatic humidification";
        case ProcessKind::Mixing:
            return "Adiabatic mixing";
    }
    // Empty for a value outside the listed kinds.
    return "";
}

std::string_view KindKey(ProcessKind k) {
    switch (k) {
        case ProcessKind::Sensible:
            return "sensible";
        case ProcessKind::CoolingToPoint:
            return "cooling_to_point";
        case ProcessKind::CoolingByAdp:
            return "cooling_by_adp";
        case ProcessKind::Steam:
            return "steam";
        case ProcessKind::Adiabatic:
            return "adiabatic";
        case ProcessKind::Mixing:
            return "mixing";
    }
    // Empty for a value outside the listed kinds.
    return "";
}

int FindPoint(const PointsDocument& d, std::string_view name) {
    // Linear scan giving the first match or -1; once CheckPointName has passed for every point,
    // the first match is the only one.
    for (std::size_t i = 0; i < d.points.size(); ++i)
        if (d.points[i].name == name) return static_cast<int>(i);
    return -1;
}

int ProducerOf(const PointsDocument& d, std::string_view name) {
    for (std::size_t i = 0; i < d.processes.size(); ++i) {
        const DocProcess& p = d.processes[i];
        // A cooling-to-point process names an existing point as its leaving state, so it never
        // counts as that point's producer.
        if (p.kind != ProcessKind::CoolingToPoint && p.to == name) return static_cast<int>(i);
    }
    return -1;
}

std::string CheckPointName(const PointsDocument& d, std::string_view name, int except) {
    if (name.empty()) return "A point needs a name.";
    // The length is counted in bytes, so a name with multi-byte characters reaches the limit
    // sooner.
    if (name.size() > kMaxNameLength)
        return "A point's name may hold at most " + std::to_string(kMaxNameLength) + " bytes.";
    // As unsigned char, bytes of 0x80 and above pass; only the ASCII controls and DEL are refused.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return "A point's name may not hold control characters.";
    // Only the ASCII blank is tested at the ends.
    if (name.front() == ' ' || name.back() == ' ')
        return "A point's name may not begin or end with a blank.";
    const int i = FindPoint(d, name);
    // except lets a point keep its own name when it is checked in place.
    if (i >= 0 && i != except) return "There is already a point named " + Quoted(name) + ".";
    return {};
}

// Writes d's states, loads and result inputs as it goes and may stop midway, so the edits reach it
// only through Apply's copy.
std::string Recompute(PointsDocument& d) {
    if (d.points.size() > kMaxPoints) return "A document holds at most 1000 points.";
    if (d.processes.size() > kMaxProcesses) return "A document holds at most 1000 processes.";
    std::vector<bool> ready(d.points.size());
    for (std::size_t i = 0; i < d.points.size(); ++i) {
        DocPoint& pt = d.points[i];
        // Every name is checked against the other points, its own index excepted.
        if (std::string e = CheckPointName(d, pt.name, static_cast<int>(i)); !e.empty())
            return "Point " + std::to_string(i + 1) + ": " + e;
        // Produced points are skipped here; their states come from the process pass.
        if (ProducerOf(d, pt.name) >= 0) continue;
        // Given points are solved at the document pressure, with messages in SI.
        const Result<AirState> s = SolvePointInput(d.patm, pt.input);
        if (!s.ok()) return PointLabel(static_cast<int>(i), pt.name) + ": " + s.error();
        pt.state = s.value();
        ready[i] = true;
    }
    for (std::size_t i = 0; i < d.processes.size(); ++i) {
        const int index = static_cast<int>(i);
        // Processes run in list order and ready grows as results are written, so a process can use
        // only points given or produced earlier.
        if (std::string e = CheckProcess(d, index, ready); !e.empty()) return e;
        DocProcess& p = d.processes[i];
        const AirState in = d.points[FindPoint(d, p.from)].state;
        const Result<AirState> o = RunProcess(d, p, in);
        if (!o.ok())
            return ProcessLabel(index) + " (" + std::string(KindName(p.kind)) + "): " + o.error();
        // The flow is taken at the entering state. For mixing, the second stream's flow is added
        // at its own state, and the loads keep only the total flow.
        double flow = MassFlow(p.flow, in);
        if (p.kind == ProcessKind::Mixing) {
            const AirState& b = d.points[FindPoint(d, p.second)].state;
            flow += MassFlow(p.secondFlow, b);
            p.loads = ProcessLoads{};
            p.loads.flow = flow;
        } else {
            p.loads = LoadsBetween(in, o.value(), flow);
        }
        // Cooling to a point writes nothing back: its leaving point is given.
        if (p.kind != ProcessKind::CoolingToPoint) {
            const int out = FindPoint(d, p.to);
            d.points[out].state = o.value();
            // The result also gets its Tdb and AH as input, so it stays defined by its last state
            // when the process is later removed or replaced.
            d.points[out].input = TdbAHInput(o.value());
            ready[out] = true;
        }
    }
    // Every point must be given or produced; the first that is neither is reported.
    for (std::size_t i = 0; i < d.points.size(); ++i)
        if (!ready[i])
            return PointLabel(static_cast<int>(i), d.points[i].name) +
                   " is the result of no process.";
    return {};
}

std::string AddPoint(PointsDocument& d, std::string name, const PointInput& in) {
    // The limit and the name are tested before copying the document, and Recompute tests the name
    // again.
    if (d.points.size() >= kMaxPoints) return "A document holds at most 1000 points.";
    if (std::string e = CheckPointName(d, name); !e.empty()) return e;
    return Apply(d, [&](PointsDocument& n) {
        // The state starts default and is solved by Recompute at the document pressure.
        n.points.push_back({std::move(name), in, {}});
        return std::string();
    });
}

std::string SetPointInput(PointsDocument& d, int index, const PointInput& in) {
    if (index < 0 || index >= static_cast<int>(d.points.size())) return "No such point.";
    // Recompute rewrites a produced point's input every time, so a change to it would be lost; it
    // is refused instead.
    if (const int p = ProducerOf(d, d.points[index].name); p >= 0)
        return PointLabel(index, d.points[index].name) + " is computed by " + ProcessLabel(p) +
               ": change the process instead.";
    return Apply(d, [&](PointsDocument& n) {
        n.points[index].input = in;
        return std::string();
    });
}

std::string RenamePoint(PointsDocument& d, int index, std::string name) {
    if (index < 0 || index >= static_cast<int>(d.points.size())) return "No such point.";
    // index is excepted, so renaming a point to its own name passes.
    if (std::string e = CheckPointName(d, name, index); !e.empty()) return e;
    return Apply(d, [&](PointsDocument& n) {
        RenameIn(n, n.points[index].name, name);
        return std::string();
    });
}

std::string RemovePoint(PointsDocument& d, int index) {
    if (index < 0 || index >= static_cast<int>(d.points.size())) return "No such point.";
    // Any reference refuses removal, being a process's result included. Erasing shifts later
    // points' indices, which processes do not hold.
    for (std::size_t i = 0; i < d.processes.size(); ++i)
        if (UsesPoint(d.processes[i], d.points[index].name))
            return PointLabel(index, d.points[index].name) + " belongs to " +
                   ProcessLabel(static_cast<int>(i)) + ": remove the process first.";
    return Apply(d, [&](PointsDocument& n) {
        n.points.erase(n.points.begin() + index);
        return std::string();
    });
}

std::string AddProcess(PointsDocument& d, const DocProcess& p) {
    if (d.processes.size() >= kMaxProcesses) return "A document holds at most 1000 processes.";
    return Apply(d, [&](PointsDocument& n) -> std::string {
        // A producing process brings its result point into being with a default input, and
        // Recompute fills its state. Cooling to a point names an existing point and adds none.
        if (p.kind != ProcessKind::CoolingToPoint) {
            if (const int i = FindPoint(n, p.to); i >= 0)
                return "There is already a point named " + Quoted(p.to) + ".";
            if (std::string e = CheckPointName(n, p.to); !e.empty()) return e;
            n.points.push_back({p.to, {}, {}});
        }
        n.processes.push_back(p);
        return {};
    });
}

std::string ReplaceProcess(PointsDocument& d, int index, const DocProcess& p) {
    if (index < 0 || index >= static_cast<int>(d.processes.size())) return "No such process.";
    return Apply(d, [&](PointsDocument& n) -> std::string {
        const DocProcess old = n.processes[index];
        const bool oldMakes = old.kind != ProcessKind::CoolingToPoint;
        // For a producing new process there are three cases. If the old process produced the same
        // result, that result is kept as it is. If the old one produced another name, that result
        // is renamed; if the old one cooled to a point, a point is appended. A new
        // cooling-to-point process creates no point.
        if (p.kind != ProcessKind::CoolingToPoint && !(oldMakes && p.to == old.to)) {
            if (FindPoint(n, p.to) >= 0)
                return "There is already a point named " + Quoted(p.to) + ".";
            if (std::string e = CheckPointName(n, p.to); !e.empty()) return e;
            if (oldMakes)
                RenameIn(n, old.to, p.to);  // the result keeps its place and its users
            else
                n.points.push_back({p.to, {}, {}});
        }
        // A result the process no longer computes stays as a point given by its last state.
        n.processes[index] = p;
        return {};
    });
}

std::string RemoveProcess(PointsDocument& d, int index) {
    if (index < 0 || index >= static_cast<int>(d.processes.size())) return "No such process.";
    // Later processes move up one place, so their numbers in messages drop by one.
    return Apply(d, [&](PointsDocument& n) {
        // The result stays as a point given by its last state (Tdb and AH).
        n.processes.erase(n.processes.begin() + index);
        return std::string();
    });
}

std::string SetDocumentPressure(PointsDocument& d, float patm) {
    // The new pressure is applied and every state re-solved by Recompute, so a point that cannot
    // be solved at it refuses the change.
    return Apply(d, [&](PointsDocument& n) {
        n.patm = patm;
        return std::string();
    });
}

int FindZone(const PointsDocument& d, std::string_view name) {
    // The first zone with this name, or -1.
    for (std::size_t i = 0; i < d.zones.size(); ++i)
        if (d.zones[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string CheckZoneIn(const PointsDocument& d, const DesignZone& z, int except) {
    // CheckDesignZone judges the zone itself; here only the name's uniqueness is tested, with
    // except as in CheckPointName.
    if (std::string e = CheckDesignZone(z); !e.empty()) return e;
    const int i = FindZone(d, z.name);
    if (i >= 0 && i != except)
        return "There is already a design zone named " + Quoted(z.name) + ".";
    return {};
}

std::string AddZone(PointsDocument& d, const DesignZone& z) {
    if (d.zones.size() >= kMaxZones)
        return "A document holds at most " + std::to_string(kMaxZones) + " design zones.";
    if (std::string e = CheckZoneIn(d, z); !e.empty()) return e;
    // Zones hold no states, so they are stored without Apply or Recompute.
    d.zones.push_back(z);
    return {};
}

std::string ReplaceZone(PointsDocument& d, int index, const DesignZone& z) {
    if (index < 0 || static_cast<std::size_t>(index) >= d.zones.size())
        return "There is no design zone " + std::to_string(index + 1) + ".";
    if (std::string e = CheckZoneIn(d, z, index); !e.empty()) return e;
    d.zones[static_cast<std::size_t>(index)] = z;
    return {};
}

std::string RemoveZone(PointsDocument& d, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= d.zones.size())
        return "There is no design zone " + std::to_string(index + 1) + ".";
    // Erasing shifts the indices of the zones after it.
    d.zones.erase(d.zones.begin() + index);
    return {};
}
