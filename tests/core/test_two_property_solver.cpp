/*
 * Checks SolveTwoProperties, which finds the air state at a given pressure from any two input
 * properties. It returns a kind (Solved, TwoStates, NoSolution, SameInformation or NotAnInput)
 * with a message. A solved state counts as right when the State sheet's formatter shows both given
 * values exactly as typed. Pairs with Tdb must match SetTdb followed by SetProperty bit for bit. A
 * refusal must match the single-property operations failing too. Also checked: property names,
 * input spans, and judging a value at the decimals typed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/column_texts.h"
#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/property_info.h"
#include "core/two_property_solver.h"

namespace {

using Kind = TwoPropertyOutcome::Kind;

// Tdp, AH and Pw each fix the vapour pressure at a given pressure, so any two of them carry one
// piece of information. The grid test skips such pairs, and the refusal cases expect
// SameInformation for them.
bool SameHumidity(Property a, Property b) {
    const auto group = [](Property p) {
        return p == Property::Tdp || p == Property::AH || p == Property::Pw;
    };
    return group(a) && group(b);
}

// Starts from StartState, then sets pressure, RH and dry bulb in that order. The setters' outcomes
// are not checked.
AirState At(float tdb, float rh, float patm = 101.325f) {
    AirState s = StartState();
    SetPatm(s, patm);
    SetRH(s, rh);
    SetTdb(s, tdb);
    return s;
}

const std::string& Text(const ColumnTexts& c, Property p) {
    return Cell(c, p);
}

// A state shows both given texts through the State sheet's patterns.
::testing::AssertionResult Reproduces(const AirState& s, Property a, const std::string& ta,
                                      Property b, const std::string& tb) {
    const ColumnTexts c = FormatStateColumn(s);
    // Succeeds only when both cells match the given texts exactly; otherwise it reports what was
    // shown and the dry bulb.
    if (Text(c, a) == ta && Text(c, b) == tb) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "shows " << InfoOf(a).caption << " " << Text(c, a) << " and " << InfoOf(b).caption
           << " " << Text(c, b) << " at Tdb " << s.Tdb;
}

// SetTdb at the state's own dry bulb, then the operation of `held`, shows both texts.
bool OperationReproduces(const AirState& grid, Property held, const std::string& th, Property other,
                         const std::string& to) {
    AirState s = grid;
    if (SetTdb(s, grid.Tdb) != Outcome::Accepted) return false;
    // Returns false as soon as either operation refuses. The text comes from the formatter, so
    // ParseFloat is expected to give a value.
    if (SetProperty(s, held, *ParseFloat(th)) != Outcome::Accepted) return false;
    return Reproduces(s, held, th, other, to);
}

// Every pair that can define a state, from every state of a grid made by the operations, shown
// as the State sheet shows it: the solver gives back a state that shows the same two texts, or
// names two such states at least a degree apart; a pair is refused only where the operations
// at the state's own dry bulb cannot reproduce it either (saturated air shows a Pw above Pws).
TEST(TwoPropertySolver, EveryPairReproducesTheShownValuesOverTheGrid) {
    // The RH list is densest near 100 %, where the dew-point fit and saturation pressure part. The
    // dry bulbs run from -35 to 65 degC in 5 K steps, which makes 21 times 11 grid states.
    const std::vector<float> rhs{2, 5, 10, 20, 35, 50, 65, 80, 90, 98, 100};
    for (float tdb = -35.0f; tdb <= 65.0f; tdb += 5.0f) {
        for (float rh : rhs) {
            const AirState grid = At(tdb, rh);
            const ColumnTexts shown = FormatStateColumn(grid);
            for (Property a : kInputProperties) {
                for (Property b : kInputProperties) {
                    // Identical and same-humidity pairs are left to the refusal cases.
                    if (a == b || SameHumidity(a, b)) continue;
                    const std::string& ta = Text(shown, a);
                    const std::string& tb = Text(shown, b);
                    // The solver gets the value as displayed, rounded, not the grid's exact value,
                    // so the check is against what a user could copy from the sheet.
                    const float va = *ParseFloat(ta);
                    const float vb = *ParseFloat(tb);
                    const TwoPropertyOutcome o = SolveTwoProperties(grid.Patm, a, va, b, vb);
                    SCOPED_TRACE(std::string(InfoOf(a).caption) + " " + ta + ", " +
                                 std::string(InfoOf(b).caption) + " " + tb + " from Tdb " +
                                 std::to_string(tdb) + " RH " + std::to_string(rh));
                    switch (o.kind) {
                        case Kind::Solved:
                            EXPECT_TRUE(Reproduces(o.state, a, ta, b, tb));
                            EXPECT_TRUE(o.message.empty());
                            break;
                        case Kind::TwoStates:
                            EXPECT_TRUE(Reproduces(o.state, a, ta, b, tb));
                            EXPECT_TRUE(Reproduces(o.other, a, ta, b, tb));
                            // Two states must lie at least kTwoStatesApart apart, allowing 1e-4 of
                            // float slack. A given Tdb pins the dry bulb, so Tdb never appears in
                            // such a pair.
                            EXPECT_GE(std::abs(o.state.Tdb - o.other.Tdb), kTwoStatesApart - 1e-4);
                            EXPECT_NE(a, Property::Tdb);
                            EXPECT_NE(b, Property::Tdb);
                            break;
                        case Kind::NoSolution:
                            // Near saturation the dew-point fit and the saturation pressure
                            // disagree: a state may show a pair that no operation reproduces.
                            if (a != Property::Tdb) {
                                EXPECT_FALSE(OperationReproduces(grid, a, ta, b, tb)) << o.message;
                            }
                            if (b != Property::Tdb) {
                                EXPECT_FALSE(OperationReproduces(grid, b, tb, a, ta)) << o.message;
                            }
                            break;
                        // SameInformation and NotAnInput never occur for the pairs left in this
                        // loop.
                        default:
                            ADD_FAILURE() << o.message;
                    }
                }
            }
        }
    }
}

// With Tdb in the pair the state is exactly that of SetTdb and the other's operation.
TEST(TwoPropertySolver, PairWithTdbIsTheOperations) {
    // Values near the start state, plus edge values: RH 100, Pw 0, RH 0, and Twb 22, which lies
    // above some of the dry bulbs tried. All at 90 kPa.
    const std::vector<std::pair<Property, float>> others{
        {Property::RH, 50.0f},   {Property::Twb, 13.8f}, {Property::Tdp, 9.15f},
        {Property::AH, 0.0073f}, {Property::H, 38.545f}, {Property::SV, 0.8402f},
        {Property::DOS, 49.42f}, {Property::Pw, 1.169f}, {Property::RH, 100.0f},
        {Property::Twb, 22.0f},  {Property::Pw, 0.0f},   {Property::RH, 0.0f}};
    for (float tdb : {-40.0f, -12.5f, 22.0f, 70.0f}) {
        for (const auto& [p, v] : others) {
            // The expected state is built by the operations at 90 kPa. Where they refuse, the
            // solver must give NoSolution in either argument order. Where they accept, the whole
            // AirState must be identical byte for byte.
            AirState expected = At(20.0f, 50.0f, 90.0f);
            ASSERT_EQ(SetTdb(expected, tdb), Outcome::Accepted);
            const bool accepted = SetProperty(expected, p, v) == Outcome::Accepted;
            for (bool tdbFirst : {true, false}) {
                const TwoPropertyOutcome o =
                    tdbFirst ? SolveTwoProperties(90.0f, Property::Tdb, tdb, p, v)
                             : SolveTwoProperties(90.0f, p, v, Property::Tdb, tdb);
                ASSERT_EQ(o.kind, accepted ? Kind::Solved : Kind::NoSolution)
                    << tdb << " " << InfoOf(p).caption << " " << v;
                if (accepted) {
                    EXPECT_EQ(std::memcmp(&o.state, &expected, sizeof expected), 0);
                }
            }
        }
    }
}

// One refused pair, with the kind and the exact message expected at 101.325 kPa.
struct Refusal {
    Property a;
    float va;
    Property b;
    float vb;
    Kind kind;
    const char* message;
};

class TwoPropertyRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(TwoPropertyRefusals, NamesBothValuesAndChangesNothing) {
    const Refusal& r = GetParam();
    const TwoPropertyOutcome o = SolveTwoProperties(101.325f, r.a, r.va, r.b, r.vb);
    EXPECT_EQ(o.kind, r.kind);
    EXPECT_EQ(o.message, r.message);
}

// SameInformation messages name the two properties in the order given, even RH twice. NoSolution
// messages give the -40 to 70 degC range and one reason: the span of one property given the other,
// or a value past its highest value.
INSTANTIATE_TEST_SUITE_P(
    Messages, TwoPropertyRefusals,
    ::testing::Values(
        Refusal{Property::Tdp, 10, Property::AH, 0.007f, Kind::SameInformation,
                "Tdp and AH do not define a state: give one of them and another property."},
        Refusal{Property::AH, 0.007f, Property::Tdp, 10, Kind::SameInformation,
                "AH and Tdp do not define a state: give one of them and another property."},
        Refusal{Property::Pw, 1, Property::Tdp, 5, Kind::SameInformation,
                "Pw and Tdp do not define a state: give one of them and another property."},
        Refusal{Property::AH, 0.007f, Property::Pw, 1, Kind::SameInformation,
                "AH and Pw do not define a state: give one of them and another property."},
        Refusal{Property::RH, 50, Property::RH, 60, Kind::SameInformation,
                "RH and RH do not define a state: give one of them and another property."},
        Refusal{Property::Hfg, 2450, Property::RH, 50, Kind::NotAnInput,
                "Hfg cannot be given: give two of Tdb, RH, Twb, Tdp, AH, H, SV, DOS and Pw."},
        Refusal{
            Property::Twb, 65, Property::RH, 10, Kind::NoSolution,
            "No air with Twb 65 and RH 10 lies between -40 and 70 degC. With RH 10, Twb lies from "
            "-44.61 to 34.58 degree C."},
        Refusal{Property::RH, 150, Property::Twb, 20, Kind::NoSolution,
                "No air with RH 150 and Twb 20 lies between -40 and 70 degC. RH 150 is above its "
                "highest value, 100 % at 101.325 kPa."},
        Refusal{Property::Twb, 20, Property::Tdp, 25, Kind::NoSolution,
                "No air with Twb 20 and Tdp 25 lies between -40 and 70 degC. With Tdp 25, Twb lies "
                "from "
                "25 to 34.75 degree C."},
        Refusal{
            Property::AH, 0.5f, Property::H, 30, Kind::NoSolution,
            "No air with AH 0.5 and H 30 lies between -40 and 70 degC. AH 0.5 is above its highest "
            "value, 0.2767 kg/kg DA at 101.325 kPa."},
        Refusal{Property::Tdb, 80, Property::RH, 50, Kind::NoSolution,
                "No air with Tdb 80 and RH 50 lies between -40 and 70 degC. Tdb 80 is above 70 "
                "degree C."},
        Refusal{
            Property::Pw, 3, Property::Tdb, 20, Kind::NoSolution,
            "No air with Pw 3 and Tdb 20 lies between -40 and 70 degC. At Tdb 20 degree C Pw 3 is "
            "above its highest value, 2.339 kPa."}));

// At a given RH, DOS falls only slightly below it in cold air, so DOS 49.99 fits dry bulbs at
// least a degree apart. Only the message's start and end are fixed, not the two dry bulbs.
TEST(TwoPropertySolver, RefusesAPairThatFitsTwoStates) {
    // Degree of saturation and RH barely part in cold air.
    const TwoPropertyOutcome o =
        SolveTwoProperties(101.325f, Property::RH, 50.0f, Property::DOS, 49.99f);
    ASSERT_EQ(o.kind, Kind::TwoStates) << o.message;
    EXPECT_GE(std::abs(o.state.Tdb - o.other.Tdb), kTwoStatesApart - 1e-4);
    EXPECT_EQ(o.message.rfind("Two states of air with RH 50 and DOS 49.99 lie between -40 and 70 "
                              "degC, at Tdb ",
                              0),
              0u)
        << o.message;
    EXPECT_TRUE(o.message.ends_with(" degC: give another pair of properties.")) << o.message;
}

TEST(TwoPropertySolver, SolvesTheStartStateFromWetBulbAndRH) {
    const TwoPropertyOutcome o =
        SolveTwoProperties(101.325f, Property::Twb, 13.79f, Property::RH, 50.0f);
    ASSERT_EQ(o.kind, Kind::Solved) << o.message;
    EXPECT_NEAR(o.state.Tdb, 20.0f, 0.02f);
    // The given RH is kept exactly in the solved state.
    EXPECT_EQ(o.state.RH, 50.0f);
    // Saturated air from the wet bulb alone and RH 100.
    const TwoPropertyOutcome sat =
        SolveTwoProperties(101.325f, Property::RH, 100.0f, Property::Tdp, 25.3f);
    ASSERT_EQ(sat.kind, Kind::Solved) << sat.message;
    // RH 100 puts the dry bulb at the dew point, which shows as 25.3 with up to two decimals.
    EXPECT_EQ(FormatFloat("###0.##", sat.state.Tdb), "25.3");
}

TEST(TwoPropertySolver, NamesOfTheNineInAnyCase) {
    // Names match without regard to case, but only for input properties. Pws and Hfg give nothing,
    // and neither does an empty name or a trailing space.
    EXPECT_EQ(InputPropertyNamed("tdb"), Property::Tdb);
    EXPECT_EQ(InputPropertyNamed("DOS"), Property::DOS);
    EXPECT_EQ(InputPropertyNamed("Pw"), Property::Pw);
    EXPECT_EQ(InputPropertyNamed("pws"), std::nullopt);
    EXPECT_EQ(InputPropertyNamed("hfg"), std::nullopt);
    EXPECT_EQ(InputPropertyNamed(""), std::nullopt);
    EXPECT_EQ(InputPropertyNamed("rh "), std::nullopt);
}

TEST(TwoPropertySolver, SpansCoverTheLimitsAtBothEndsOfTheRange) {
    for (Property p : kInputProperties) {
        // Each input's span must hold its limits at 50 % RH across the dry bulb range. Pw's top is
        // the saturation pressure at 70 degC.
        const PropertySpan span = InputSpan(p, 101.325f);
        EXPECT_LT(span.low, span.high) << InfoOf(p).caption;
        for (float tdb : {-40.0f, 20.0f, 70.0f}) {
            const PropertyLimits l = *LimitsOf(At(tdb, 50.0f), p);
            EXPECT_LE(span.low, l.low) << InfoOf(p).caption << " at " << tdb;
            EXPECT_GE(span.high, l.high) << InfoOf(p).caption << " at " << tdb;
        }
    }
    EXPECT_EQ(InputSpan(Property::Pw, 101.325f).high, At(70.0f, 50.0f).Pws);
}

}  // namespace

namespace {

// A value typed with more digits than shown is judged at those digits: these pairs define one
// state (found by hand at the dry bulb given), which display precision would call two.
TEST(TwoPropertySolver, ValuesAreJudgedAtTheDigitsTyped) {
    struct Case {
        Property a;
        const char* ta;
        Property b;
        const char* tb;
        float tdb;
    };
    const Case cases[] = {
        {Property::RH, "8.96", Property::AH, "0.001230992", 19.26f},
        {Property::RH, "3.26", Property::AH, "0.001431903", 39.37f},
        {Property::AH, "0.0008143195", Property::DOS, "7.248725", 15.82f},
        {Property::RH, "6.52", Property::Pw, "0.004020548", -25.26f},
    };
    for (const Case& c : cases) {
        const float va = std::stof(c.ta), vb = std::stof(c.tb);
        // Passing the typed decimals lets the solver judge at those digits. Without them the same
        // values count as two states.
        const TwoPropertyOutcome o = SolveTwoProperties(101.325f, c.a, va, c.b, vb,
                                                        TypedDecimals(c.ta), TypedDecimals(c.tb));
        ASSERT_EQ(o.kind, Kind::Solved) << c.ta << " " << c.tb << ": " << o.message;
        // The expected dry bulbs were found by hand, so 0.006 K of slack is allowed.
        EXPECT_NEAR(o.state.Tdb, c.tdb, 0.006) << c.ta << " " << c.tb;
        // at the digits shown the same pair fits two states
        EXPECT_EQ(SolveTwoProperties(101.325f, c.a, va, c.b, vb).kind, Kind::TwoStates) << c.ta;
    }
    EXPECT_EQ(TypedDecimals("0.001230992"), 9);
    // Exponents shift the count: 2e-04 has 4 decimals, and 1.5E+2 = 150 has none. Trailing zeros
    // count, as in -37.40.
    EXPECT_EQ(TypedDecimals("2e-04"), 4);
    EXPECT_EQ(TypedDecimals("1.5E+2"), 0);
    EXPECT_EQ(TypedDecimals("-37.40"), 2);
    EXPECT_EQ(TypedDecimals("25"), 0);
}

// States a degree or more apart that show the pair along either property make it ambiguous; the
// message names both.
TEST(TwoPropertySolver, AmbiguityIsLookedForAlongBothProperties) {
    struct Case {
        float patm;
        Property a;
        float va;
        Property b;
        float vb;
        const char* states;
    };
    // In three cases one of the two states has its dry bulb equal to the given wet bulb, -37.4,
    // -33.5 and -39.27, which is saturated air. The 70 kPa case checks the search away from
    // standard pressure.
    const Case cases[] = {
        {101.325f, Property::Twb, -37.4f, Property::Pw, 0.017f, "at Tdb -37.4 and -34.94 degC"},
        {101.325f, Property::Twb, -33.5f, Property::Pw, 0.026f, "at Tdb -33.5 and -31.97 degC"},
        {70.0f, Property::Twb, -39.27f, Property::Pw, 0.014f, "at Tdb -39.27 and -36.28 degC"},
        {101.325f, Property::Tdp, 54.99f, Property::H, 360.812f, "at Tdb 61.41 and 63.35 degC"},
    };
    for (const Case& c : cases) {
        for (bool swapped : {false, true}) {
            const TwoPropertyOutcome o = swapped ? SolveTwoProperties(c.patm, c.b, c.vb, c.a, c.va)
                                                 : SolveTwoProperties(c.patm, c.a, c.va, c.b, c.vb);
            // Swapping the pair must not change the kind or the two dry bulbs named.
            ASSERT_EQ(o.kind, Kind::TwoStates) << c.va << " " << c.vb << ": " << o.message;
            EXPECT_NE(o.message.find(c.states), std::string::npos) << o.message;
            // No float slack here: these states are a full kTwoStatesApart or more apart.
            EXPECT_GE(std::abs(o.state.Tdb - o.other.Tdb), kTwoStatesApart);
        }
    }
}

}  // namespace
