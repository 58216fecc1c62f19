#include "core/points_texts.h"

#include "core/number_format.h"
#include "core/property_info.h"

namespace {

std::string Caption(Property p) {
    return std::string(InfoOf(p).caption);
}

// A property as its field shows it: "AH 0.0079", not every digit of the float.
std::string Given(Property p, float value) {
    return Caption(p) + " " + FormatFloat(InfoOf(p).pattern, value);
}

std::string InputText(const PointInput& in) {
    return Given(in.first, in.firstValue) + ", " + Given(in.second, in.secondValue);
}

std::string FlowText(const FlowInput& f) {
    return FormatShortest(f.value) + (f.volume ? " m3/h" : " kg/s");
}

std::string SettingsText(const DocProcess& p) {
    std::string s = "flow " + FlowText(p.flow);
    switch (p.kind) {
        case ProcessKind::Sensible:
        case ProcessKind::Steam:
        case ProcessKind::Adiabatic:
            s += "; to " + Given(p.target, p.targetValue);
            break;
        case ProcessKind::CoolingByAdp:
            s += "; ADP " + FormatShortest(p.adp) + " degC, bypass " + FormatShortest(p.bypass);
            break;
        case ProcessKind::Mixing:
            s += " with " + p.second + " at " + FlowText(p.secondFlow);
            break;
        case ProcessKind::CoolingToPoint:
            break;
    }
    return s;
}

}  // namespace

TextTable PointsTableTexts(const PointsDocument& d) {
    TextTable t;
    t.header = {"Name", "Defined by"};
    for (const PropertyInfo& info : kPropertyInfo)
        t.header.push_back(std::string(info.caption) + " (" + std::string(info.unit) + ")");
    for (const DocPoint& p : d.points) {
        const int producer = ProducerOf(d, p.name);
        std::vector<std::string> row{
            p.name, producer >= 0 ? "Process " + std::to_string(producer + 1) : InputText(p.input)};
        for (const PropertyInfo& info : kPropertyInfo)
            row.push_back(FormatFloat(info.pattern, ShownValue(p.state, info.property)));
        t.rows.push_back(std::move(row));
    }
    return t;
}

TextTable ProcessTableTexts(const PointsDocument& d) {
    TextTable t;
    t.header = {"From",          "To",          "Kind",       "Settings",     "Dry air (kg/s)",
                "Sensible (kW)", "Latent (kW)", "Total (kW)", "Water (kg/h)", "SHR"};
    for (const DocProcess& p : d.processes) {
        const ProcessLoads& l = p.loads;
        t.rows.push_back({p.from, p.to, std::string(KindName(p.kind)), SettingsText(p),
                          FormatFloat("###0.####", l.flow), FormatFloat("###0.###", l.sensible),
                          FormatFloat("###0.###", l.latent), FormatFloat("###0.###", l.total),
                          FormatFloat("###0.##", l.water),
                          l.shr ? FormatFloat("##0.##", *l.shr) : std::string()});
    }
    return t;
}
