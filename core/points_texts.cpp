/*
 * Lays a document out as TextTables of strings, in SI or another unit system. Each point row gives
 * the name, what defines the point (the 1-based number of the process that computes it, or its two
 * inputs as their fields show them) and every property in kPropertyInfo formatted by its pattern.
 * Each process row gives the end points, the kind's name, a settings summary that depends on the
 * kind, and the loads. For a system other than SI the process table is built by its own function,
 * which converts flows and loads through quantities and unit texts instead of fixed SI patterns.
 */
#include "core/points_texts.h"

#include "core/number_format.h"
#include "core/property_info.h"

namespace {

std::string Caption(Property p) {
    return std::string(InfoOf(p).caption);
}

// A property as its field shows it: "AH 0.0079", not every digit of the float.
std::string Given(Property p, float value, UnitSystem u) {
    // In SI the stored value is formatted with the property's own pattern; otherwise it is
    // converted by the property's quantity and formatted with the pattern for u.
    if (u == UnitSystem::SI) return Caption(p) + " " + FormatFloat(InfoOf(p).pattern, value);
    return Caption(p) + " " + FormatFloat(PropertyPattern(p, u), ToShown(QuantityOf(p), u, value));
}

std::string InputText(const PointInput& in, UnitSystem u) {
    return Given(in.first, in.firstValue, u) + ", " + Given(in.second, in.secondValue, u);
}

std::string FlowText(const FlowInput& f, UnitSystem u) {
    // In SI the float's shortest text is kept, e.g. "1.5 kg/s".
    if (u == UnitSystem::SI) return FormatShortest(f.value) + (f.volume ? " m3/h" : " kg/s");
    // a mass flow is given in kg/s, the table's mass flows are per hour
    const Quantity q = f.volume ? Quantity::AirVolumeFlow : Quantity::AirMassFlow;
    // A mass flow of 2 kg/s is passed on as 7200 per hour before conversion; a volume flow is
    // already per hour.
    const double si = f.volume ? f.value : static_cast<double>(f.value) * 3600.0;
    return FormatShown(q, u, si) + " " + std::string(UnitText(q, u));
}

// The flow always comes first; CoolingToPoint adds nothing after it.
std::string SettingsText(const DocProcess& p, UnitSystem u) {
    std::string s = "flow " + FlowText(p.flow, u);
    switch (p.kind) {
        case ProcessKind::Sensible:
        case ProcessKind::Steam:
        case ProcessKind::Adiabatic:
            s += "; to " + Given(p.target, p.targetValue, u);
            break;
        case ProcessKind::CoolingByAdp:
            // In SI the ADP is printed as stored in degC; otherwise it is converted as a
            // temperature and labelled "degF".
            s += "; ADP " +
                 (u == UnitSystem::SI ? FormatShortest(p.adp) + " degC"
                                      : FormatShown(Quantity::Temperature, u, p.adp) + " degF") +
                 ", bypass " + FormatShortest(p.bypass);
            break;
        case ProcessKind::Mixing:
            s += " with " + p.second + " at " + FlowText(p.secondFlow, u);
            break;
        case ProcessKind::CoolingToPoint:
            break;
    }
    return s;
}

// The processes in inch-pound units, the total load in tons beside Btu/h.
TextTable IpProcessTableTexts(const PointsDocument& d, UnitSystem u) {
    const auto unit = [u](Quantity q) { return std::string(UnitText(q, u)); };
    TextTable t;
    t.header = {"From",
                "To",
                "Kind",
                "Settings",
                "Dry air (" + unit(Quantity::AirMassFlow) + ")",
                "Sensible (" + unit(Quantity::Power) + ")",
                "Latent (" + unit(Quantity::Power) + ")",
                "Total (" + unit(Quantity::Power) + ")",
                "Total (" + unit(Quantity::CoolingLoad) + ")",
                "Water (" + unit(Quantity::WaterFlow) + ")",
                "SHR"};
    for (const DocProcess& p : d.processes) {
        const ProcessLoads& l = p.loads;
        t.rows.push_back({p.from, p.to, std::string(KindName(p.kind)), SettingsText(p, u),
                          FormatShown(Quantity::AirMassFlow, u, l.flow * 3600.0),
                          FormatShown(Quantity::Power, u, l.sensible),
                          FormatShown(Quantity::Power, u, l.latent),
                          FormatShown(Quantity::Power, u, l.total),
                          FormatShown(Quantity::CoolingLoad, u, l.total),
                          FormatShown(Quantity::WaterFlow, u, l.water),
                          l.shr ? FormatFloat("##0.##", *l.shr) : std::string()});
    }
    return t;
}

}  // namespace

TextTable PointsTableTexts(const PointsDocument& d, UnitSystem u) {
    TextTable t;
    t.header = {"Name", "Defined by"};
    for (const PropertyInfo& info : kPropertyInfo)
        t.header.push_back(std::string(info.caption) + " (" +
                           std::string(PropertyUnit(info.property, u)) + ")");
    for (const DocPoint& p : d.points) {
        // A point computed by a process is labelled by that process instead of its inputs:
        // producer index 1 gives "Process 2".
        const int producer = ProducerOf(d, p.name);
        std::vector<std::string> row{p.name, producer >= 0
                                                 ? "Process " + std::to_string(producer + 1)
                                                 : InputText(p.input, u)};
        for (const PropertyInfo& info : kPropertyInfo)
            row.push_back(FormatFloat(PropertyPattern(info.property, u),
                                      ShownPropertyValue(p.state, info.property, u)));
        t.rows.push_back(std::move(row));
    }
    return t;
}

TextTable ProcessTableTexts(const PointsDocument& d, UnitSystem u) {
    // Other systems go through IpProcessTableTexts; the SI rows below use fixed patterns, with
    // four decimals for flow, three for heat and two for water and SHR.
    if (u != UnitSystem::SI) return IpProcessTableTexts(d, u);
    TextTable t;
    t.header = {"From",          "To",          "Kind",       "Settings",     "Dry air (kg/s)",
                "Sensible (kW)", "Latent (kW)", "Total (kW)", "Water (kg/h)", "SHR"};
    for (const DocProcess& p : d.processes) {
        const ProcessLoads& l = p.loads;
        t.rows.push_back({p.from, p.to, std::string(KindName(p.kind)), SettingsText(p, u),
                          FormatFloat("###0.####", l.flow), FormatFloat("###0.###", l.sensible),
                          FormatFloat("###0.###", l.latent), FormatFloat("###0.###", l.total),
                          FormatFloat("###0.##", l.water),
                          l.shr ? FormatFloat("##0.##", *l.shr) : std::string()});
    }
    return t;
}
