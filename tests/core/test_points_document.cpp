/*
 * Covers the points document: named air states given by two properties, plus processes that
 * produce or set a point from others and carry loads. Every editing call returns an empty string
 * on success and an error text otherwise. A refused edit must leave the document bit for bit as it
 * was, which SameBits checks with memcmp on the floats. Further cases cover pressure changes
 * re-solving each point, renames following into processes, JSON round trips and refused files, and
 * the text tables in SI and IP units.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/points_json.h"
#include "core/points_texts.h"
#include "core/property_info.h"

namespace {

// Shorthand for a point given by dry bulb and relative humidity.
PointInput TdbRH(float t, float rh) {
    return {Property::Tdb, t, Property::RH, rh};
}

// Takes the names by value and moves them in.
DocProcess Process(ProcessKind kind, std::string from, std::string to) {
    DocProcess p;
    p.kind = kind;
    p.from = std::move(from);
    p.to = std::move(to);
    return p;
}

// Outdoor and return air mixed, cooled and dehumidified by a coil, reheated.
PointsDocument AirHandling() {
    // Each step must succeed. Two given points plus three process results make five points.
    PointsDocument d;
    EXPECT_EQ(AddPoint(d, "Outdoor", TdbRH(32, 50)), "");
    EXPECT_EQ(AddPoint(d, "Return", TdbRH(24, 50)), "");
    DocProcess mix = Process(ProcessKind::Mixing, "Outdoor", "Mixed");
    mix.second = "Return";
    mix.flow = {false, 1.0f};
    // The return flow of 10000 is turned into 10000 / 3600 / SV in AirHandlingChain, so the set
    // flag marks a volume flow per hour, while the outdoor 1.0 is used as a mass flow directly.
    mix.secondFlow = {true, 10000.0f};
    EXPECT_EQ(AddProcess(d, mix), "");
    DocProcess coil = Process(ProcessKind::CoolingByAdp, "Mixed", "Off coil");
    coil.flow = {false, 3.8f};
    // ADP 10 and bypass 0.1 put the off-coil dry bulb at 10 + 0.1 × (mixed − 10).
    coil.adp = 10;
    coil.bypass = 0.1f;
    EXPECT_EQ(AddProcess(d, coil), "");
    DocProcess reheat = Process(ProcessKind::Sensible, "Off coil", "Supply");
    reheat.flow = {false, 3.8f};
    reheat.target = Property::Tdb;
    reheat.targetValue = 16;
    EXPECT_EQ(AddProcess(d, reheat), "");
    return d;
}

// Floats are compared with memcmp, so a NaN, a signed zero or a last-bit change all count as
// differences; names and enums use ==. Of the process loads only total is compared.
bool SameBits(const PointsDocument& a, const PointsDocument& b) {
    if (a.points.size() != b.points.size() || a.processes.size() != b.processes.size())
        return false;
    if (std::memcmp(&a.patm, &b.patm, sizeof a.patm) != 0) return false;
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        const DocPoint &p = a.points[i], &q = b.points[i];
        if (p.name != q.name || p.input.first != q.input.first ||
            p.input.second != q.input.second ||
            std::memcmp(&p.input.firstValue, &q.input.firstValue, sizeof(float)) != 0 ||
            std::memcmp(&p.input.secondValue, &q.input.secondValue, sizeof(float)) != 0 ||
            std::memcmp(&p.state, &q.state, sizeof p.state) != 0)
            return false;
    }
    for (std::size_t i = 0; i < a.processes.size(); ++i) {
        const DocProcess &p = a.processes[i], &q = b.processes[i];
        if (p.kind != q.kind || p.from != q.from || p.to != q.to || p.second != q.second ||
            !(p.flow == q.flow) || !(p.secondFlow == q.secondFlow) || p.target != q.target ||
            std::memcmp(&p.targetValue, &q.targetValue, sizeof(float)) != 0 ||
            std::memcmp(&p.adp, &q.adp, sizeof(float)) != 0 ||
            std::memcmp(&p.bypass, &q.bypass, sizeof(float)) != 0 ||
            std::memcmp(&p.loads.total, &q.loads.total, sizeof(double)) != 0)
            return false;
    }
    return true;
}

// An unknown name makes FindPoint give -1. at() then throws instead of reading out of bounds.
const AirState& StateOf(const PointsDocument& d, std::string_view name) {
    return d.points.at(FindPoint(d, name)).state;
}

}  // namespace

TEST(PointsDocument, AirHandlingChain) {
    const PointsDocument d = AirHandling();
    ASSERT_EQ(d.points.size(), 5u);
    const AirState& out = StateOf(d, "Outdoor");
    const AirState& ret = StateOf(d, "Return");
    const AirState& mixed = StateOf(d, "Mixed");
    // Return volume flow per hour becomes mass flow: divide by 3600, then by specific volume.
    const double mReturn = 10000.0 / 3600.0 / ret.SV;
    const double m = 1.0 + mReturn;
    EXPECT_NEAR(d.processes[0].loads.flow, m, 1e-9);
    // Mixed humidity ratio and enthalpy are the flow-weighted means of the two streams.
    EXPECT_NEAR(mixed.AH, (out.AH + mReturn * ret.AH) / m, 1e-8);
    EXPECT_NEAR(mixed.H, (out.H + mReturn * ret.H) / m, 2e-4);
    const AirState& coil = StateOf(d, "Off coil");
    EXPECT_NEAR(coil.Tdb, 10 + 0.1 * (mixed.Tdb - 10), 1e-4);
    // The coil total is its flow times the enthalpy change, computed in double from the float
    // values.
    EXPECT_NEAR(d.processes[1].loads.total,
                static_cast<double>(3.8f) * (static_cast<double>(coil.H) - mixed.H), 1e-9);
    // Negative water means the coil takes moisture out.
    EXPECT_LT(d.processes[1].loads.water, 0);
    const AirState& supply = StateOf(d, "Supply");
    // Reheat is sensible only, so the humidity ratio carries over exactly.
    EXPECT_EQ(supply.AH, coil.AH);
    EXPECT_EQ(supply.Tdb, 16.0f);
    EXPECT_GT(d.processes[2].loads.sensible, 0);
    // The index of the process that produces a point, or -1 for a given point.
    EXPECT_EQ(ProducerOf(d, "Supply"), 2);
    EXPECT_EQ(ProducerOf(d, "Outdoor"), -1);
}

// A new pressure re-solves each given point from its stored inputs, matching a direct
// SolvePointInput call bit for bit, and reruns the processes. Returning to 101.325 must give back
// the freshly built document exactly, so no rounding builds up through the stored states.
TEST(PointsDocument, PressureResolvesEveryPointFromItsInputs) {
    PointsDocument d = AirHandling();
    ASSERT_EQ(SetDocumentPressure(d, 84.0f), "");
    const Result<AirState> outdoor = SolvePointInput(84.0f, TdbRH(32, 50));
    ASSERT_TRUE(outdoor.ok());
    EXPECT_EQ(std::memcmp(&outdoor.value(), &StateOf(d, "Outdoor"), sizeof(AirState)), 0);
    for (const DocPoint& p : d.points) EXPECT_EQ(p.state.Patm, 84.0f) << p.name;
    EXPECT_EQ(StateOf(d, "Supply").AH, StateOf(d, "Off coil").AH);
    // Back at the old pressure the document is what it was.
    ASSERT_EQ(SetDocumentPressure(d, 101.325f), "");
    EXPECT_TRUE(SameBits(d, AirHandling()));
}

// Each call is refused for a different reason: a duplicate, empty or space-led name; RH 120 or Tdb
// 90; removing Mixed, which processes produce and use; inputs for the produced Supply point;
// renaming onto Return; a pressure of 10 kPa; a reheat below the dew point; an unknown entering
// point; a sensible process onto the given Return; and zero flow.
TEST(PointsDocument, RefusedChangesLeaveTheDocumentAsItWas) {
    const PointsDocument before = AirHandling();
    PointsDocument d = before;
    EXPECT_NE(AddPoint(d, "Outdoor", TdbRH(20, 50)), "");
    EXPECT_NE(AddPoint(d, "", TdbRH(20, 50)), "");
    EXPECT_NE(AddPoint(d, " padded", TdbRH(20, 50)), "");
    EXPECT_NE(AddPoint(d, "New", TdbRH(20, 120)), "");
    EXPECT_NE(AddPoint(d, "New", TdbRH(90, 50)), "");
    EXPECT_NE(RemovePoint(d, FindPoint(d, "Mixed")), "");
    EXPECT_NE(SetPointInput(d, FindPoint(d, "Supply"), TdbRH(20, 50)), "");
    EXPECT_NE(SetPointInput(d, FindPoint(d, "Outdoor"), TdbRH(20, 101)), "");
    EXPECT_NE(RenamePoint(d, 0, "Return"), "");
    EXPECT_NE(SetDocumentPressure(d, 10.0f), "");
    DocProcess cold = d.processes[2];
    cold.targetValue = 2;  // below the dew point
    EXPECT_NE(ReplaceProcess(d, 2, cold), "");
    EXPECT_NE(AddProcess(d, Process(ProcessKind::Sensible, "Nowhere", "X")), "");
    EXPECT_NE(AddProcess(d, Process(ProcessKind::Sensible, "Outdoor", "Return")), "");
    DocProcess noFlow = Process(ProcessKind::Sensible, "Outdoor", "Warm");
    noFlow.targetValue = 40;
    noFlow.flow.value = 0;
    EXPECT_NE(AddProcess(d, noFlow), "");
    // After every refusal the document must still equal the copy bit for bit.
    EXPECT_TRUE(SameBits(d, before));
}

// A rename rewrites every process field naming the point. Removing the producing process leaves
// Supply with its last computed state.
TEST(PointsDocument, RenameFollowsIntoProcessesAndRemovedResultsStay) {
    PointsDocument d = AirHandling();
    ASSERT_EQ(RenamePoint(d, FindPoint(d, "Mixed"), "Mixed air"), "");
    EXPECT_EQ(d.processes[0].to, "Mixed air");
    EXPECT_EQ(d.processes[1].from, "Mixed air");
    const AirState supply = StateOf(d, "Supply");
    ASSERT_EQ(RemoveProcess(d, 2), "");
    EXPECT_EQ(std::memcmp(&supply, &StateOf(d, "Supply"), sizeof supply), 0);
    // Once no process produces Supply, it accepts inputs of its own, unlike the refusal above.
    ASSERT_EQ(SetPointInput(d, FindPoint(d, "Supply"), TdbRH(18, 60)), "");
    ASSERT_EQ(RemovePoint(d, FindPoint(d, "Supply")), "");
    EXPECT_EQ(FindPoint(d, "Supply"), -1);
}

TEST(PointsDocument, EveryKindRunsInTheDocument) {
    PointsDocument d;
    ASSERT_EQ(AddPoint(d, "A", TdbRH(30, 30)), "");
    // B is given by dry bulb and humidity ratio, so it can serve as the end point of the coil.
    ASSERT_EQ(AddPoint(d, "B", {Property::Tdb, 14, Property::AH, 0.007f}), "");
    DocProcess steam = Process(ProcessKind::Steam, "A", "Steamed");
    steam.target = Property::RH;
    steam.targetValue = 60;
    DocProcess evap = Process(ProcessKind::Adiabatic, "A", "Evaporated");
    evap.target = Property::RH;
    evap.targetValue = 80;
    DocProcess coil = Process(ProcessKind::CoolingToPoint, "A", "B");
    // AddProcess runs them in order, and each must succeed.
    for (const DocProcess& p : {steam, evap, coil}) ASSERT_EQ(AddProcess(d, p), "");
    EXPECT_NEAR(StateOf(d, "Steamed").RH, 60, 0.005);
    EXPECT_NEAR(StateOf(d, "Evaporated").RH, 80, 0.005);
    const AirState& a = StateOf(d, "A");
    const AirState& b = StateOf(d, "B");
    // Cooling to the existing point B gives a water load of (B.AH − A.AH) × 3600.
    EXPECT_NEAR(d.processes[2].loads.water, (static_cast<double>(b.AH) - a.AH) * 3600, 1e-9);
    DocProcess wrongTarget = steam;
    wrongTarget.to = "Other";
    // A steam process accepted with an RH target is refused with a Tdb target.
    wrongTarget.target = Property::Tdb;
    EXPECT_NE(AddProcess(d, wrongTarget), "");
}

// A point given by any pair the two-property solver accepts: the values it shows for the pair
// at 24 degC and 50 % define it again, and a saved document brings it back bit for bit.
TEST(PointsDocument, PointsByAnyPairRoundTrip) {
    // Each given value is the shown text for 24 degC and 50 %, read back with stof, so the inputs
    // carry only the shown digits.
    AirState air = StartState();
    ASSERT_EQ(SetTdb(air, 24), Outcome::Accepted);
    ASSERT_EQ(SetRH(air, 50), Outcome::Accepted);
    const std::pair<Property, Property> pairs[] = {
        {Property::Twb, Property::RH},  {Property::Tdp, Property::RH},
        {Property::RH, Property::H},    {Property::Twb, Property::Tdp},
        {Property::AH, Property::H},    {Property::SV, Property::RH},
        {Property::DOS, Property::Twb}, {Property::Pw, Property::SV},
        {Property::AH, Property::Tdb},
    };
    PointsDocument d;
    for (const auto& [a, b] : pairs) {
        const std::string name =
            std::string(InfoOf(a).caption) + "+" + std::string(InfoOf(b).caption);
        SCOPED_TRACE(name);
        const auto given = [&](Property p) {
            return std::stof(FormatFloat(InfoOf(p).pattern, ShownValue(air, p)));
        };
        const PointInput in{a, given(a), b, given(b)};
        ASSERT_EQ(AddPoint(d, name, in), "");
        const AirState& s = StateOf(d, name);
        // The solved state must land within 0.1 K of 24, and each given property must show the
        // same text as the reference state.
        EXPECT_NEAR(s.Tdb, 24, 0.1);
        for (Property p : {a, b})
            EXPECT_EQ(FormatFloat(InfoOf(p).pattern, ShownValue(s, p)),
                      FormatFloat(InfoOf(p).pattern, ShownValue(air, p)));
    }
    const Result<PointsDocument> back = ReadPointsJson(WritePointsJson(d));
    ASSERT_TRUE(back.ok()) << back.error();
    // Writing and reading the document must restore every point bit for bit.
    EXPECT_TRUE(SameBits(back.value(), d));

    const struct {
        PointInput in;
        std::string message;
    } refused[] = {
        {{Property::Tdp, 10, Property::AH, 0.008f}, "Tdp and AH do not define a state"},
        {{Property::Tdp, 30, Property::RH, 10}, "No air with Tdp 30 and RH 10"},
        {{Property::Hfg, 2450, Property::RH, 50}, "Hfg cannot be given"},
    };
    for (const auto& r : refused) {
        const PointsDocument before = d;
        // Refusals are matched as substrings of the error, and the document must stay unchanged.
        const std::string error = AddPoint(d, "New", r.in);
        EXPECT_NE(error.find(r.message), std::string::npos) << error;
        EXPECT_TRUE(SameBits(d, before));
    }
}

TEST(PointsJson, RoundTripKeepsEveryBit) {
    PointsDocument d = AirHandling();
    // Values with more digits than a float holds and a non-ASCII name check the written number
    // texts and names.
    ASSERT_EQ(AddPoint(d, "Odd", {Property::Twb, 12.3456789f, Property::Tdb, 20.1f}), "");
    ASSERT_EQ(AddPoint(d, "Ünïcode ✓", {Property::Tdb, -39.99f, Property::DOS, 33.3333f}), "");
    ASSERT_EQ(SetDocumentPressure(d, 97.123456f), "");
    const std::string text = WritePointsJson(d);
    const Result<PointsDocument> back = ReadPointsJson(text);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_TRUE(SameBits(back.value(), d));
    // Writing the read-back document must give the identical text, so the output depends only on
    // the document.
    EXPECT_EQ(WritePointsJson(back.value()), text);
    // The file names its format in a fixed tag.
    EXPECT_NE(text.find("\"format\": \"vaporlyn-points\""), std::string::npos);
    EXPECT_NE(text.find("12.345679"), std::string::npos);  // shortest float text
}

TEST(PointsJson, BadFilesAreRefusedSayingWhatAndWhere) {
    const std::string good = WritePointsJson(AirHandling());
    // Replaces the first occurrence of one snippet of a valid file, so each case breaks one thing.
    // The inner EXPECT flags a snippet the writer does not produce.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    // Errors are matched as substrings. Points and processes are counted from 1, and JSON faults
    // name a line and column.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "not valid JSON at line 1, column 1"},
        {"[1, 2]", "not a Vaporlyn points document"},
        {"{\"format\": \"other\", \"version\": 1}", "not a Vaporlyn points document"},
        {good.substr(0, good.size() / 2), "not valid JSON at line"},
        {with("\"version\": 1", "\"version\": 2"), "version 2, newer than this program reads"},
        {with("\"version\": 1", "\"version\": \"1\""), "\"version\" is missing"},
        {with("\"from\": \"Outdoor\"", "\"from\": \"Outdoors\""),
         "Process 1: the entering point \"Outdoors\" is not a point"},
        {with("\"second\": \"Return\"", "\"second\": \"Retour\""),
         "Process 1: the second stream \"Retour\" is not a point"},
        {with("\"value\": 50.0", "\"value\": 120.0"),
         "Point 1 \"Outdoor\": RH 120 lies outside 0 .. 100 %."},
        {with("\"value\": 32.0", "\"value\": 1e39"), "number in it is out of range"},
        {with("\"patm\": 101.325", "\"patm\": 0"), "The pressure (\"patm\") 0 kPa lies outside"},
        {with("\"kind\": \"mixing\"", "\"kind\": \"magic\""),
         "Process 1, \"kind\": \"magic\" is not a kind of process"},
        {with("\"name\": \"Return\"", "\"name\": \"Outdoor\""),
         "There is already a point named \"Outdoor\""},
        {with("\"name\": \"Return\"", "\"name\": 7"), "Point 2, \"name\": expected a text"},
        {with("\"property\": \"RH\"", "\"property\": \"Hfg\""),
         "Point 1, input 2, \"property\": \"Hfg\" is not a property"},
        {with("\"unit\": \"kg/s\"", "\"unit\": \"lb/h\""),
         "Process 1, \"flow\", \"unit\": expected"},
        {with("\"bypass_factor\": 0.1", "\"bypass_factor\": 2"), "Process 2 ("},
        {std::string(kMaxPointsTextSize + 1, ' '), "larger than a points document"},
    };
    for (const auto& c : cases) {
        const Result<PointsDocument> r = ReadPointsJson(c.text);
        EXPECT_FALSE(r.ok()) << c.message;
        EXPECT_NE(r.error().find(c.message), std::string::npos) << r.error();
        // a file's faults are told as a file's: no field's phrase, points counted from 1
        EXPECT_EQ(r.error().find("reinput"), std::string::npos) << r.error();
        EXPECT_EQ(r.error().find("points["), std::string::npos) << r.error();
        EXPECT_EQ(r.error().find("processes["), std::string::npos) << r.error();
    }
}

// The same property twice fixes one property only: refused whether the values agree or not,
// in a dialog and from a file, as a pair that fixes only the humidity is.
TEST(PointsDocument, TheSamePropertyTwiceIsRefused) {
    const struct {
        PointInput in;
        std::string message;
    } cases[] = {
        {{Property::Tdb, 25, Property::Tdb, 25}, "Tdb and Tdb do not define a state"},
        {{Property::Tdb, 25, Property::Tdb, 30}, "Tdb and Tdb do not define a state"},
        {{Property::RH, 50, Property::RH, 50}, "RH and RH do not define a state"},
        {{Property::AH, 0.008f, Property::AH, 0.008f}, "AH and AH do not define a state"},
        {{Property::Tdp, 10, Property::AH, 0.008f}, "Tdp and AH do not define a state"},
    };
    const PointsDocument good = AirHandling();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        PointsDocument d = good;
        // The new point is counted as the sixth, after AirHandling's five.
        EXPECT_EQ(AddPoint(d, "Twice", c.in),
                  "Point 6 \"Twice\": " + c.message + ": give one of them and another property.");
        EXPECT_TRUE(SameBits(d, good));
        EXPECT_NE(SetPointInput(d, FindPoint(d, "Outdoor"), c.in), "");
        EXPECT_TRUE(SameBits(d, good));

        // A file that gives its first point so is refused the same way.
        PointsDocument written = good;
        // Assigning the input directly skips AddPoint's checks, so the written file holds the bad
        // pair. Reading it must refuse with the same sentence, counted as Point 1.
        written.points[0].input = c.in;
        const Result<PointsDocument> r = ReadPointsJson(WritePointsJson(written));
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error(),
                  "Point 1 \"Outdoor\": " + c.message + ": give one of them and another property.");
    }
}

// A value out of range is told with the range it missed, in the State sheet's formats.
TEST(PointsDocument, ValuesOutOfRangeNameTheRange) {
    const struct {
        PointInput in;
        std::string message;
    } cases[] = {
        {{Property::Tdb, 80, Property::RH, 50}, "Tdb 80 lies outside -40 .. 70 degree C."},
        {{Property::RH, 50, Property::Tdb, -41}, "Tdb -41 lies outside -40 .. 70 degree C."},
        {{Property::Tdb, 20, Property::RH, 101}, "RH 101 lies outside 0 .. 100 %."},
        {{Property::Tdb, 20, Property::Twb, 21}, "Twb 21 lies outside"},
        {{Property::Tdb, 20, Property::AH, 0.5f}, "AH 0.5 lies outside 0 .. 0.0147 kg/kg DA."},
    };
    for (const auto& c : cases) {
        PointsDocument d;
        const std::string error = AddPoint(d, "A", c.in);
        // rfind at position 0 checks that the error starts with the numbered, named point and the
        // range it missed.
        EXPECT_EQ(error.rfind("Point 1 \"A\": " + c.message, 0), 0u) << error;
        EXPECT_EQ(error.find("reinput"), std::string::npos) << error;
    }
}

// In IP the value and its range are named in IP: the value as typed, the range in IP's formats.
TEST(PointsDocument, ValuesOutOfRangeNameTheRangeInIp) {
    // Converts degrees F to degC, so the input is stored in SI while the message shows it in F:
    // 200 F goes in as about 93.33 degC and is named as 200. AH 0.05 kg/kg shows as 0.05 × 7000 =
    // 350 gr/lb, against 0.0147 × 7000 = 102.9.
    const auto f = [](double degF) { return static_cast<float>((degF - 32.0) * 5.0 / 9.0); };
    const struct {
        PointInput in;
        std::string message;
    } cases[] = {
        {{Property::Tdb, f(200), Property::RH, 50}, "Tdb 200 lies outside -40 .. 158 degree F."},
        {{Property::RH, 50, Property::Tdb, f(-41)}, "Tdb -41 lies outside -40 .. 158 degree F."},
        {{Property::Tdb, f(68), Property::RH, 101}, "RH 101 lies outside 0 .. 100 %."},
        {{Property::Tdb, f(68), Property::AH, 0.05f}, "AH 350 lies outside 0 .. 102.9 gr/lb DA."},
    };
    for (const auto& c : cases) {
        const Result<AirState> s = SolvePointInput(101.325f, c.in, UnitSystem::IP);
        ASSERT_FALSE(s.ok()) << c.message;
        EXPECT_EQ(s.error(), c.message);
    }
}

// "Defined by" shows the inputs as the State sheet shows such values, not the floats' digits.
TEST(PointsTexts, DefinedByShowsTheShownTexts) {
    PointsDocument d = AirHandling();
    ASSERT_EQ(AddPoint(d, "Odd", {Property::Twb, 12.3456789f, Property::Tdb, 20.1f}), "");
    ASSERT_EQ(AddPoint(d, "Kept", {Property::Tdb, 11.801753f, Property::AH, 0.007897475f}), "");
    ASSERT_EQ(AddPoint(d, "Dos", {Property::Tdb, 20, Property::DOS, 33.3333f}), "");
    ASSERT_EQ(RemoveProcess(d, 2), "");  // "Supply" stays, given by its last Tdb and AH
    const TextTable t = PointsTableTexts(d);
    ASSERT_EQ(t.header[1], "Defined by");
    // Given inputs show in the State sheet's patterns: Twb 12.3456789 as 12.35 and AH 0.007897475
    // as 0.0079. A produced point shows its process counted from 1.
    const struct {
        const char* name;
        std::string definedBy;
    } cases[] = {
        {"Outdoor", "Tdb 32, RH 50"},
        {"Mixed", "Process 1"},
        {"Supply", "Tdb 16, AH " + FormatFloat("###0.####", StateOf(d, "Supply").AH)},
        {"Odd", "Twb 12.35, Tdb 20.1"},
        {"Kept", "Tdb 11.8, AH 0.0079"},
        {"Dos", "Tdb 20, DOS 33.33"},
    };
    for (const auto& c : cases) {
        const int row = FindPoint(d, c.name);
        ASSERT_GE(row, 0) << c.name;
        EXPECT_EQ(t.rows[static_cast<std::size_t>(row)][1], c.definedBy) << c.name;
    }
}

// A point given by a pair with more digits than shown defines one state, as on the command line.
TEST(PointsDocument, PairsWithMoreDigitsThanShownDefineOneState) {
    struct Case {
        Property a;
        float va;
        Property b;
        float vb;
        float tdb;
    };
    const Case cases[] = {{Property::RH, 8.96f, Property::AH, 0.001230992f, 19.26f},
                          {Property::RH, 3.26f, Property::AH, 0.001431903f, 39.37f},
                          {Property::AH, 0.0008143195f, Property::DOS, 7.248725f, 15.82f}};
    for (const Case& c : cases) {
        const Result<AirState> s = SolvePointInput(101.325f, {c.a, c.va, c.b, c.vb});
        ASSERT_TRUE(s.ok()) << s.error();
        // Tdb is compared as two-decimal text, so a solve within display rounding of the expected
        // value passes.
        EXPECT_EQ(FormatFloat("###0.##", s.value().Tdb), FormatFloat("###0.##", c.tdb));
    }
}

// In IP the tables name IP units and show the same points and loads: 32 degC is 89.6 F, a kW
// is 3412.14 Btu/h, 12000 Btu/h a ton of refrigeration.
TEST(PointsTexts, IpTablesShowIpUnits) {
    const PointsDocument d = AirHandling();
    const TextTable si = ProcessTableTexts(d);
    const TextTable ip = ProcessTableTexts(d, UnitSystem::IP);
    // The IP process table has one extra column, tons after Btu/h.
    ASSERT_EQ(ip.header.size(), si.header.size() + 1);
    EXPECT_EQ(ip.header[4], "Dry air (lb/h)");
    EXPECT_EQ(ip.header[7], "Total (Btu/h)");
    EXPECT_EQ(ip.header[8], "Total (tons)");
    EXPECT_EQ(ip.header[9], "Water (lb/h)");
    ASSERT_EQ(ip.rows.size(), si.rows.size());
    // Each IP row is checked against its SI row: 1 kW = 3412.1416 Btu/h, tons = Btu/h ÷ 12000, and
    // lb/h = kg/h ÷ 0.45359237. The allowances cover the rounding of the shown texts.
    for (std::size_t r = 0; r < ip.rows.size(); ++r) {
        const double totalKw = *ParseFloat(si.rows[r][7]);
        const double btuh = *ParseFloat(ip.rows[r][7]);
        const double tons = *ParseFloat(ip.rows[r][8]);
        EXPECT_NEAR(btuh, totalKw * 3412.1416, 2.5) << r;
        EXPECT_NEAR(tons, btuh / 12000.0, 0.006) << r;
        EXPECT_NEAR(*ParseFloat(ip.rows[r][9]), *ParseFloat(si.rows[r][8]) / 0.45359237, 0.05) << r;
        // The flow cell must not keep the SI unit.
        EXPECT_EQ(ip.rows[r][3].find(" kg/s"), std::string::npos) << ip.rows[r][3];
    }
    const TextTable points = PointsTableTexts(d, UnitSystem::IP);
    EXPECT_EQ(points.header[2], "Tdb (degree F)");
    EXPECT_EQ(points.header[6], "AH (gr/lb DA)");
    const int outdoor = FindPoint(d, "Outdoor");
    ASSERT_GE(outdoor, 0);
    // 32 degC is 32 × 9/5 + 32 = 89.6 F, both in the input text and in the dry-bulb column.
    EXPECT_EQ(points.rows[static_cast<std::size_t>(outdoor)][1], "Tdb 89.6, RH 50");
    EXPECT_EQ(points.rows[static_cast<std::size_t>(outdoor)][2], "89.6");
}
