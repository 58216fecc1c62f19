/*
 * Converts a PointsDocument to and from JSON text. Writing builds an ordered object of format
 * name, version, pressure, points, processes and zones, adding each point's completed state and
 * each process's loads as results. Reading checks the format name and version, then walks the same
 * layout with a Reader that keeps only the first fault and where it lies. It then checks each zone
 * against the zones read before it and the pressure range, and calls Recompute, so states and
 * loads are solved again rather than taken from the file. Parser exceptions are caught and every
 * failure comes back as a Refusal message.
 */
#include "core/points_json.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "core/number_format.h"
#include "core/property_info.h"
#include "core/readings_report.h"

namespace {

// Floats as floats, so that the writer gives the shortest text of the 32-bit value; keys in the
// order written.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

// The eleven properties written in each point's "state", and also the only names PropertyNamed
// will accept when reading an input or a target.
constexpr Property kShown[] = {Property::Tdb, Property::RH,  Property::Twb, Property::Tdp,
                               Property::AH,  Property::H,   Property::SV,  Property::Hfg,
                               Property::DOS, Property::Pws, Property::Pw};

// Properties are keyed in the file by their caption, and PropertyNamed compares against the same
// caption, so writer and reader must both go through this function.
std::string Name(Property p) {
    return std::string(InfoOf(p).caption);
}

Json FlowJson(const FlowInput& f) {
    // The two unit words are exactly the ones Reader::Flow accepts; any other word is refused on
    // reading.
    return Json{{"unit", f.volume ? "m3/h" : "kg/s"}, {"value", f.value}};
}

Json PointJson(const DocPoint& p) {
    Json state = Json::object();
    // Written for other readers only: ReadPointsJson never looks at "state".
    for (Property q : kShown) state[Name(q)] = ShownValue(p.state, q);
    return Json{
        {"name", p.name},
        {"inputs",
         Json::array({Json{{"property", Name(p.input.first)}, {"value", p.input.firstValue}},
                      Json{{"property", Name(p.input.second)}, {"value", p.input.secondValue}}})},
        {"state", state}};
}

Json ProcessJson(const DocProcess& p) {
    // Members are written under the same kind conditions that Reader::Process requires them, so a
    // written process reads back; "to" is written for every kind because the reader requires it
    // for every kind.
    Json j{{"kind", std::string(KindKey(p.kind))}, {"from", p.from}};
    if (p.kind == ProcessKind::Mixing) j["second"] = p.second;
    j["to"] = p.to;
    j["flow"] = FlowJson(p.flow);
    if (p.kind == ProcessKind::Mixing) j["second_flow"] = FlowJson(p.secondFlow);
    if (p.kind == ProcessKind::Sensible || p.kind == ProcessKind::Steam ||
        p.kind == ProcessKind::Adiabatic)
        j["target"] = Json{{"property", Name(p.target)}, {"value", p.targetValue}};
    if (p.kind == ProcessKind::CoolingByAdp) {
        j["adp"] = p.adp;
        j["bypass_factor"] = p.bypass;
    }
    const ProcessLoads& l = p.loads;
    // Cast to float so the float-typed Json stores them; a missing SHR is written as null, and the
    // reader ignores "results" altogether.
    j["results"] = Json{{"dry_air_kg_s", static_cast<float>(l.flow)},
                        {"sensible_kW", static_cast<float>(l.sensible)},
                        {"latent_kW", static_cast<float>(l.latent)},
                        {"total_kW", static_cast<float>(l.total)},
                        {"water_kg_h", static_cast<float>(l.water)},
                        {"shr", l.shr ? Json(static_cast<float>(*l.shr)) : Json(nullptr)}};
    return j;
}

Json ZoneJson(const DesignZone& z) {
    Json limits = Json::object();
    for (int k = 0; k < kZonePropertyCount; ++k) {
        const auto p = static_cast<ZoneProperty>(k);
        const ZoneLimit& l = z.limits[p];
        // A limit with neither side set is left out, so a zone without limits writes an empty
        // "limits" object, which Reader::Zone still needs to find.
        if (!l.low && !l.high) continue;
        Json limit = Json::object();
        if (l.low) limit["low"] = *l.low;
        if (l.high) limit["high"] = *l.high;
        limits[std::string(ZonePropertyName(p))] = limit;
    }
    // "leaf_offset" is always written, though the reader treats it as optional.
    return Json{{"name", z.name},
                {"colour", ColourText(z.colour)},
                {"limits", limits},
                {"leaf_offset", z.limits.leafOffset}};
}

// Where a member lies: `Point 2, "name"`; points and processes are counted from 1, as the
// document's other messages count them.
std::string Key(const std::string& where, const char* key) {
    return where + ", \"" + key + "\"";
}

// Reading: each step names where it looks, and the first fault ends the reading.
struct Reader {
    // Holds only the first fault: Fail leaves it alone once set, so checks chained with || report
    // the earliest failure, and Fail returns false so it can end such a chain.
    std::string error;

    bool Fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = where + ": " + what;
        return false;
    }

    const Json* Member(const Json& j, const std::string& where, const char* key) {
        // A missing member is reported at `where` itself, a member of the wrong type at Key(where,
        // key): `Point 2: "name" is missing.` against `Point 2, "name": expected a text.`
        const auto it = j.find(key);
        if (it == j.end()) {
            Fail(where, std::string("\"") + key + "\" is missing.");
            return nullptr;
        }
        return &*it;
    }

    bool Text(const Json& j, const std::string& where, const char* key, std::string& out) {
        const Json* v = Member(j, where, key);
        if (!v) return false;
        if (!v->is_string()) return Fail(Key(where, key), "expected a text.");
        out = v->get<std::string>();
        return true;
    }

    bool Number(const Json& j, const std::string& where, const char* key, float& out) {
        const Json* v = Member(j, where, key);
        if (!v) return false;
        if (!v->is_number()) return Fail(Key(where, key), "expected a number.");
        out = v->get<float>();
        // A value that is not finite as a float is refused, so NaN or infinity never reaches the
        // document.
        if (!std::isfinite(out)) return Fail(Key(where, key), "the number is out of range.");
        return true;
    }

    bool Object(const Json& j, const std::string& where) {
        return j.is_object() || Fail(where, "expected an object.");
    }

    bool PropertyNamed(const std::string& name, const std::string& where, Property& out,
                       bool inputsOnly) {
        // With inputsOnly, a property whose info says it is not an input is refused with the same
        // message as an unknown name; both callers here pass true.
        for (Property p : kShown)
            if (Name(p) == name && (!inputsOnly || InfoOf(p).input)) {
                out = p;
                return true;
            }
        return Fail(where, "\"" + name + "\" is not a property that defines a state.");
    }

    bool Flow(const Json& j, const std::string& where, const char* key, FlowInput& f) {
        const Json* v = Member(j, where, key);
        // Nested faults are placed under the flow's key, e.g. `Process 1, "flow", "unit"`; the
        // value is read before the unit word is checked, so a bad value is reported first.
        const std::string at = Key(where, key);
        std::string unit;
        if (!v || !Object(*v, at) || !Text(*v, at, "unit", unit) ||
            !Number(*v, at, "value", f.value))
            return false;
        if (unit != "kg/s" && unit != "m3/h")
            return Fail(Key(at, "unit"), "expected \"kg/s\" or \"m3/h\", not \"" + unit + "\".");
        f.volume = unit == "m3/h";
        return true;
    }

    bool Point(const Json& j, const std::string& where, DocPoint& p) {
        if (!Object(j, where) || !Text(j, where, "name", p.name)) return false;
        const Json* inputs = Member(j, where, "inputs");
        if (!inputs) return false;
        // Exactly two inputs; each is an object holding an input property by caption and a number.
        if (!inputs->is_array() || inputs->size() != 2)
            return Fail(Key(where, "inputs"), "expected a list of two properties.");
        Property props[2];
        float values[2];
        for (int k = 0; k < 2; ++k) {
            // Inputs are counted from 1 in messages, e.g. `Point 3, input 2`.
            const std::string at = where + ", input " + std::to_string(k + 1);
            const Json& in = (*inputs)[k];
            std::string name;
            if (!Object(in, at) || !Text(in, at, "property", name) ||
                !PropertyNamed(name, Key(at, "property"), props[k], true) ||
                !Number(in, at, "value", values[k]))
                return false;
        }
        // Only the input is set here; the point's state stays default until Recompute solves it.
        p.input = {props[0], values[0], props[1], values[1]};
        return true;
    }

    bool Process(const Json& j, const std::string& where, DocProcess& p) {
        std::string kind;
        if (!Object(j, where) || !Text(j, where, "kind", kind)) return false;
        bool known = false;
        // The kind whose KindKey equals the text is taken; the loop does not stop at the first
        // match.
        for (ProcessKind k : kProcessKinds)
            if (KindKey(k) == kind) {
                p.kind = k;
                known = true;
            }
        if (!known) return Fail(Key(where, "kind"), "\"" + kind + "\" is not a kind of process.");
        // "from", "to" and "flow" are required for every kind; members that a kind does not use
        // are never read, so extra ones are ignored.
        if (!Text(j, where, "from", p.from) || !Text(j, where, "to", p.to) ||
            !Flow(j, where, "flow", p.flow))
            return false;
        if (p.kind == ProcessKind::Mixing &&
            (!Text(j, where, "second", p.second) || !Flow(j, where, "second_flow", p.secondFlow)))
            return false;
        if (p.kind == ProcessKind::Sensible || p.kind == ProcessKind::Steam ||
            p.kind == ProcessKind::Adiabatic) {
            const Json* t = Member(j, where, "target");
            const std::string at = Key(where, "target");
            std::string name;
            // The target's value is only checked to be a finite number here; whether it suits the
            // process is left to Recompute.
            if (!t || !Object(*t, at) || !Text(*t, at, "property", name) ||
                !PropertyNamed(name, Key(at, "property"), p.target, true) ||
                !Number(*t, at, "value", p.targetValue))
                return false;
        }
        if (p.kind == ProcessKind::CoolingByAdp &&
            (!Number(j, where, "adp", p.adp) || !Number(j, where, "bypass_factor", p.bypass)))
            return false;
        return true;
    }

    bool Zone(const Json& j, const std::string& where, DesignZone& z) {
        std::string colour;
        if (!Object(j, where) || !Text(j, where, "name", z.name) ||
            !Text(j, where, "colour", colour))
            return false;
        // The colour text must parse as "#RRGGBB"; the parsed value replaces the zone's colour
        // only on success.
        const auto rgb = ParseColourText(colour);
        if (!rgb)
            return Fail(Key(where, "colour"),
                        "expected a colour as \"#RRGGBB\", not \"" + colour + "\".");
        z.colour = *rgb;
        const Json* limits = Member(j, where, "limits");
        const std::string at = Key(where, "limits");
        if (!limits || !Object(*limits, at)) return false;
        // Each key must match one of the ZonePropertyName words; an unknown key ends the reading
        // with the list of accepted names.
        for (const auto& [name, limit] : limits->items()) {
            int found = -1;
            for (int k = 0; k < kZonePropertyCount; ++k)
                if (ZonePropertyName(static_cast<ZoneProperty>(k)) == name) found = k;
            if (found < 0)
                return Fail(
                    at, "\"" + name + "\" is not a property a zone limits (Tdb, RH, AH, H, VPD).");
            const std::string side = at + ", \"" + name + "\"";
            if (!Object(limit, side)) return false;
            ZoneLimit& l = z.limits.limit[static_cast<std::size_t>(found)];
            // Only "low" and "high" may appear; an empty object leaves both sides unset.
            for (const auto& [key, value] : limit.items()) {
                if (key != "low" && key != "high")
                    return Fail(side, "expected \"low\" or \"high\", not \"" + key + "\".");
                float v = 0.0f;
                // Number looks the member up again by key, so a bad side is reported as e.g. `Zone
                // 1, "limits", "RH", "low": expected a number.`
                if (!Number(limit, side, key.c_str(), v)) return false;
                (key == "low" ? l.low : l.high) = v;
            }
        }
        // When absent, the zone keeps its default leaf offset.
        if (j.contains("leaf_offset") && !Number(j, where, "leaf_offset", z.limits.leafOffset))
            return false;
        return true;
    }
};

std::string LineAndColumn(std::string_view text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Wraps a message as the Refusal that ReadPointsJson returns in place of a document.
Refusal Refuse(std::string message) {
    return {std::move(message)};
}

}  // namespace

std::string WritePointsJson(const PointsDocument& d) {
    Json points = Json::array();
    for (const DocPoint& p : d.points) points.push_back(PointJson(p));
    Json processes = Json::array();
    for (const DocProcess& p : d.processes) processes.push_back(ProcessJson(p));
    Json zones = Json::array();
    for (const DesignZone& z : d.zones) zones.push_back(ZoneJson(z));
    const Json j{{"format", std::string(kPointsFormatName)},
                 {"version", kPointsFormatVersion},
                 {"patm", d.patm},
                 {"points", points},
                 {"processes", processes},
                 {"zones", zones}};
    // Indented by two spaces, with a newline after the closing brace.
    return j.dump(2) + "\n";
}

Result<PointsDocument> ReadPointsJson(std::string_view text) {
    // Refused before parsing, so an oversized text is never handed to the parser.
    if (text.size() > kMaxPointsTextSize)
        return Refuse("The file is larger than a points document can be (4 MB).");
    Json j;
    try {
        j = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        return Refuse("The file is damaged: it is not valid JSON at " +
                      LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ".");
    } catch (const Json::exception&) {
        // Any other library exception raised while parsing is reported with this message.
        return Refuse("The file is damaged: a number in it is out of range.");
    }
    const auto format = j.is_object() ? j.find("format") : j.end();
    // A text that is not an object gets the same refusal as a wrong or missing format name.
    if (!j.is_object() || format == j.end() || !format->is_string() ||
        format->get<std::string>() != kPointsFormatName)
        return Refuse("This is not a Vaporlyn points document (\"format\" is not \"" +
                      std::string(kPointsFormatName) + "\").");
    const auto version = j.find("version");
    // Only an integer is accepted; 1.0 is refused as not a whole number.
    if (version == j.end() || !version->is_number_integer())
        return Refuse("The file is damaged: \"version\" is missing or not a whole number.");
    if (version->get<std::int64_t>() > kPointsFormatVersion)
        return Refuse("The file is of version " + std::to_string(version->get<std::int64_t>()) +
                      ", newer than this program reads (version " +
                      std::to_string(kPointsFormatVersion) + ").");
    // Together with the check above, only versions 1 to kPointsFormatVersion pass.
    if (version->get<std::int64_t>() < 1)
        return Refuse("The file is damaged: \"version\" " +
                      std::to_string(version->get<std::int64_t>()) + " is not a version.");

    Reader r;
    PointsDocument d;
    // The pressure is read here but its range is checked only after everything else is read, so a
    // structural fault anywhere is reported before a bad pressure.
    if (!r.Number(j, "The document", "patm", d.patm))
        return Refuse("The file is damaged: " + r.error);
    const Json* points = r.Member(j, "The document", "points");
    // Both are looked up before either is checked; if both are missing, only "points" is reported.
    const Json* processes = r.Member(j, "The document", "processes");
    if (!points || !processes) return Refuse("The file is damaged: " + r.error);
    if (!points->is_array() || !processes->is_array())
        return Refuse("The file is damaged: \"points\" and \"processes\" must be lists.");
    // The counts are limited before any item is read.
    if (points->size() > kMaxPoints || processes->size() > kMaxProcesses)
        return Refuse("The file holds more than 1000 points or processes.");
    for (std::size_t i = 0; i < points->size(); ++i) {
        DocPoint p;
        if (!r.Point((*points)[i], "Point " + std::to_string(i + 1), p))
            return Refuse("The file is damaged: " + r.error);
        d.points.push_back(std::move(p));
    }
    for (std::size_t i = 0; i < processes->size(); ++i) {
        DocProcess p;
        if (!r.Process((*processes)[i], "Process " + std::to_string(i + 1), p))
            return Refuse("The file is damaged: " + r.error);
        d.processes.push_back(std::move(p));
    }
    // documents written before design zones have none
    if (const auto zones = j.find("zones"); zones != j.end()) {
        if (!zones->is_array()) return Refuse("The file is damaged: \"zones\" must be a list.");
        if (zones->size() > kMaxZones)
            return Refuse("The file holds more than " + std::to_string(kMaxZones) +
                          " design zones.");
        for (std::size_t i = 0; i < zones->size(); ++i) {
            DesignZone z;
            const std::string where = "Zone " + std::to_string(i + 1);
            if (!r.Zone((*zones)[i], where, z)) return Refuse("The file is damaged: " + r.error);
            // Each zone is checked against those read before it, so a repeated name is refused
            // with the later zone's number and name, and without the "damaged" prefix.
            if (std::string e = CheckZoneIn(d, z); !e.empty())
                return Refuse(where + " \"" + z.name + "\": " + e);
            d.zones.push_back(std::move(z));
        }
    }
    // The lower bound is exclusive and the upper inclusive.
    if (!(d.patm > kPatmLow && d.patm <= kPatmHigh))
        return Refuse("The pressure (\"patm\") " + FormatShortest(d.patm) +
                      " kPa lies outside 31.198 .. 10000 kPa.");
    // Solves every state and load from the inputs; its message is returned unchanged.
    if (std::string e = Recompute(d); !e.empty()) return Refuse(e);
    return d;
}
