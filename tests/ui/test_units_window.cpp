#include <QAction>
#include <QLabel>
#include <cstring>

#include "core/number_format.h"
#include "core/number_parse.h"
#include "core/property_info.h"
#include "core/unit_system.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/state_fields.h"

namespace {

constexpr const char* kStateFields[kPropertyCount] = {
    "Edit_tdb", "Edit_rh",  "Edit_twb", "Edit_tdp", "Edit_ah", "Edit_h",
    "Edit_sv",  "Edit_hfg", "Edit_dos", "Edit_pws", "Edit_pw"};

class UnitsWindowTest : public MainWindowTest {
  protected:
    // Switches the units with the menu's key from inside a field, as a user would.
    void SwitchUnits() {
        QLineEdit* rh = Find("Edit_rh");
        Focus(rh);
        QTest::keyClick(rh, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
    }

    // What every field shows for state s in u.
    void ExpectFieldsShow(const AirState& s, UnitSystem u) {
        for (int i = 0; i < kPropertyCount; ++i) {
            const auto p = static_cast<Property>(i);
            EXPECT_EQ(Text(kStateFields[i]).toStdString(),
                      FormatFloat(PropertyPattern(p, u), ShownPropertyValue(s, p, u)))
                << kStateFields[i];
        }
    }

    double Shown(const char* field) {
        const std::optional<float> v = ParseFloat(Text(field).toStdString());
        EXPECT_TRUE(v) << field;
        return v.value_or(0.0f);
    }
};

TEST_F(UnitsWindowTest, TheMenuOffersSiAndIpWithSiChecked) {
    auto* si = form->findChild<QAction*>(QStringLiteral("UnitsSI"));
    auto* ip = form->findChild<QAction*>(QStringLiteral("UnitsIP"));
    ASSERT_NE(si, nullptr);
    ASSERT_NE(ip, nullptr);
    EXPECT_TRUE(si->isChecked());
    EXPECT_FALSE(ip->isChecked());
    EXPECT_EQ(form->Units(), UnitSystem::SI);
    ip->trigger();
    EXPECT_TRUE(ip->isChecked());
    EXPECT_FALSE(si->isChecked());
    EXPECT_EQ(form->Units(), UnitSystem::IP);
    SwitchUnits();
    EXPECT_TRUE(si->isChecked());
    EXPECT_EQ(form->Units(), UnitSystem::SI);
}

// 75 degF and 50 % typed in IP: the state of their SI values, shown in IP with h counted from
// 0 degF dry air; SI and back show the same state's digits; the state never moves.
TEST_F(UnitsWindowTest, TheIpStateSheetTakesKeysAndSwitchingChangesNoState) {
    SwitchUnits();
    ASSERT_EQ(form->Units(), UnitSystem::IP);
    ExpectFieldsShow(form->State(), UnitSystem::IP);
    EXPECT_EQ(Text("Edit_tdb"), "68");

    Type("Edit_tdb", QStringLiteral("75"));
    Leave("Edit_tdb");
    Type("Edit_rh", QStringLiteral("50"));
    Leave("Edit_rh");
    EXPECT_TRUE(boxes.empty());

    AirState expected = StartState();
    ASSERT_EQ(SetTdb(expected, *TypedPropertyValue(Property::Tdb, UnitSystem::IP, 75.0)),
              Outcome::Accepted);
    ASSERT_EQ(SetRH(expected, 50.0f), Outcome::Accepted);
    EXPECT_EQ(std::memcmp(&expected, &form->State(), sizeof expected), 0);
    ExpectFieldsShow(expected, UnitSystem::IP);
    EXPECT_EQ(Text("Edit_tdb"), "75");
    EXPECT_NEAR(Shown("Edit_h"), 28.1, 0.1);
    EXPECT_NEAR(Shown("Edit_ah"), 65.0, 0.5);
    EXPECT_NEAR(Shown("Edit_twb"), 62.5, 0.2);
    EXPECT_NEAR(Shown("Edit_sv"), 13.68, 0.02);
    EXPECT_NEAR(Shown("Edit_pw"), 0.215, 0.002);

    SwitchUnits();
    EXPECT_EQ(std::memcmp(&expected, &form->State(), sizeof expected), 0);
    ExpectFieldsShow(expected, UnitSystem::SI);
    SwitchUnits();
    EXPECT_EQ(std::memcmp(&expected, &form->State(), sizeof expected), 0);
    ExpectFieldsShow(expected, UnitSystem::IP);
    EXPECT_TRUE(boxes.empty());
}

// The unit captions beside the fields follow the units.
TEST_F(UnitsWindowTest, UnitCaptionsFollowTheUnits) {
    const auto captions = [this] {
        QStringList texts;
        for (auto* l : Find<QWidget>("Sheet_state")->findChildren<QLabel*>()) texts << l->text();
        return texts;
    };
    EXPECT_TRUE(captions().contains(QStringLiteral("kJ/kg DA")));
    SwitchUnits();
    const QStringList ip = captions();
    for (const char* unit : {"degree F", "gr/lb DA", "Btu/lb DA", "ft3/lb DA", "Btu/lb", "psi"})
        EXPECT_TRUE(ip.contains(QString::fromLatin1(unit))) << unit;
    EXPECT_FALSE(ip.contains(QStringLiteral("kJ/kg DA")));
    EXPECT_EQ(Find("Edit_h")->accessibleDescription().contains(QStringLiteral("Btu/lb DA")), true);
}

// The hints of IP fields: the same lines with the numbers and units of IP.
TEST_F(UnitsWindowTest, IpHintsGiveTheRangesInIp) {
    SwitchUnits();
    const AirState& s = form->State();
    const std::optional<PropertyLimits> twb = LimitsOf(s, Property::Twb);
    ASSERT_TRUE(twb);
    const QString twbRange = QString::fromStdString(
        FormatPrintf("Range : %1.2f F <--> %1.2f F",
                     {FahrenheitFromCelsius(twb->low), FahrenheitFromCelsius(twb->high)}));
    const struct {
        const char* field;
        QString line1, line2;
    } kCases[] = {
        {"Edit_tdb", "Dry bulb temperature", "Range : -40  <--> 158 degree F"},
        {"Edit_rh", "Relative Humidity", "Range : 0 % <--> 100 %"},
        {"Edit_twb", "Wet bulb temperature", twbRange},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.field);
        Focus(Find(c.field));
        EXPECT_EQ(Message(1), c.line1);
        EXPECT_EQ(Message(2), c.line2);
    }
    // every input property's hint is in IP units: no SI unit left in it
    for (int i = 0; i < kPropertyCount; ++i) {
        const auto p = static_cast<Property>(i);
        const QString range = EntryHint(p, s, UnitSystem::IP)[1];
        for (const char* si : {" C", "kg/kg", "kJ/kg", "m3/kg", "kPa"})
            EXPECT_FALSE(range.contains(QString::fromLatin1(si))) << range.toStdString();
    }
}

// A typed IP value out of range: the limit box, nothing changed, the field shows its value
// again.
TEST_F(UnitsWindowTest, AnIpValueOutOfRangeChangesNothing) {
    SwitchUnits();
    const struct {
        const char* field;
        const char* typed;
        const char* box;
        const char* after;
    } kCases[] = {
        {"Edit_tdb", "158.1", "Tdb is too high. Please reinput!!", "68"},
        {"Edit_tdb", "-40.1", "Tdb is too low. Please reinput!!", "68"},
        {"Edit_h", "300000000000000000000000000000000000000", "H is too high. Please reinput!!",
         nullptr},
        {"Edit_ah", "-1", "AH is too low. Please reinput!!", nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.typed);
        boxes.clear();
        const AirState before = form->State();
        const QString shown = Text(c.field);
        Type(c.field, QString::fromLatin1(c.typed));
        Leave(c.field);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0], QString::fromLatin1(c.box));
        EXPECT_EQ(std::memcmp(&before, &form->State(), sizeof before), 0);
        EXPECT_EQ(Text(c.field), c.after ? QString::fromLatin1(c.after) : shown);
    }
}

// A field left as it shows in IP changes nothing (its digits are not typed anew).
TEST_F(UnitsWindowTest, AnIpFieldLeftAsShownIsNoChange) {
    SwitchUnits();
    form->State().Twb = 99.0f;  // a marker the state operations would overwrite
    Focus(Find("Edit_h"));
    Leave("Edit_h");
    EXPECT_EQ(form->State().Twb, 99.0f);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
