/*
 * Checks that the Process, Pad and VPD sheets show the current air state and their computed
 * columns in the unit system picked from the Units menu. SetUnits triggers the menu action by
 * object name, and Column reads one line edit per property, named by prefix, property stem and
 * suffix. Expected texts come from the core functions, computed in SI and converted to the chosen
 * units, so each test compares the window with the core's own results. Switching units back and
 * forth must show the same SI values again.
 */
#include <QAction>
#include <cstring>

#include "core/column_units.h"
#include "core/number_format.h"
#include "core/pad_calc.h"
#include "core/property_info.h"
#include "core/vpd_calc.h"
#include "tests/ui/sheet_test_support.h"

namespace {

class UnitsSheetsTest : public SheetTest {
  protected:
    // Events are processed after the trigger so every sheet has redrawn in the new units before it
    // is read.
    void SetUnits(UnitSystem u) {
        auto* a = form->findChild<QAction*>(u == UnitSystem::SI ? QStringLiteral("UnitsSI")
                                                                : QStringLiteral("UnitsIP"));
        ASSERT_NE(a, nullptr);
        a->trigger();
        QApplication::processEvents();
    }

    // The eleven fields prefix + stem + suffix.
    ColumnTexts Column(const char* prefix, const char* suffix) const {
        ColumnTexts t;
        for (int i = 0; i < kPropertyCount; ++i) {
            const QString name = QString::fromLatin1(prefix) +
                                 QString::fromUtf8(InfoOf(static_cast<Property>(i)).stem) +
                                 QString::fromLatin1(suffix);
            t[i] = form->findChild<QLineEdit*>(name)->text().toStdString();
        }
        return t;
    }

    // Builds the expected texts for state s in units u from each property's pattern and shown
    // value, in property order.
    static ColumnTexts StateColumn(const AirState& s, UnitSystem u) {
        ColumnTexts t;
        for (int i = 0; i < kPropertyCount; ++i) {
            const auto p = static_cast<Property>(i);
            t[i] = FormatFloat(PropertyPattern(p, u), ShownPropertyValue(s, p, u));
        }
        return t;
    }
};

// Each sheet's column of the current state shows it in the units chosen.
TEST_F(UnitsSheetsTest, EverySheetShowsTheStateInTheUnitsChosen) {
    // Each entry gives a page and the name parts of its air column, which has suffix 1 on every
    // sheet.
    const struct {
        MainWindow::Page page;
        const char* prefix;
        const char* suffix;
    } kSheets[] = {
        {MainWindow::kProcess, "Edit_2", "1"},
        {MainWindow::kPad, "Edit_p", "1"},
        {MainWindow::kVpd, "Edit_v", "1"},
    };
    for (const auto& sheet : kSheets) {
        SCOPED_TRACE(sheet.prefix);
        SelectPage(sheet.page);
        // Both unit systems are checked on each sheet, with SI second so the units end where they
        // started.
        for (UnitSystem u : {UnitSystem::IP, UnitSystem::SI}) {
            SetUnits(u);
            EXPECT_EQ(Column(sheet.prefix, sheet.suffix), StateColumn(form->State(), u));
        }
    }
    EXPECT_TRUE(boxes.empty());
}

// A leaf temperature typed in F: the leaf's column and the deficit in IP (psi), the SI ones
// again on switching back.
TEST_F(UnitsSheetsTest, TheVpdSheetTakesAndShowsIp) {
    SelectPage(MainWindow::kVpd);
    SetUnits(UnitSystem::IP);
    Enter("Edit_vtdb2", QStringLiteral("68"));
    EXPECT_TRUE(boxes.empty());
    // 68 F is (68 - 32) * 5 / 9 = 20 C, so the expected leaf comes from the core with "20" and is
    // converted to IP for comparison.
    const LeafUpdate si = LeafTdbEntered(form->State(), "20");
    ASSERT_TRUE(si.accepted());
    EXPECT_EQ(Text("Edit_vvpd").toStdString(), TextFromSi(Property::Pw, UnitSystem::IP, si.vpd));
    EXPECT_EQ(Text("Edit_vah2").toStdString(),
              TextFromSi(Property::AH, UnitSystem::IP, Cell(si.leaf, Property::AH)));
    SetUnits(UnitSystem::SI);
    EXPECT_EQ(Text("Edit_vtdb2"), "20");
    EXPECT_EQ(Text("Edit_vvpd").toStdString(), si.vpd);
    EXPECT_EQ(Column("Edit_v", "2")[static_cast<int>(Property::H)], Cell(si.leaf, Property::H));

    // out of range in F: the limit box, the deficit as it was
    SetUnits(UnitSystem::IP);
    const QString vpd = Text("Edit_vvpd");
    // 158.5 F is above 158 F, which is 70 C, so the entry is refused and the deficit keeps its
    // earlier text.
    Enter("Edit_vtdb2", QStringLiteral("158.5"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("too high"))) << boxes[0].toStdString();
    EXPECT_EQ(Text("Edit_vvpd"), vpd);
}

// The Pad sheet's after-pad column and its hint in IP.
TEST_F(UnitsSheetsTest, ThePadSheetShowsIp) {
    SelectPage(MainWindow::kPad);
    SetUnits(UnitSystem::IP);
    // The pad efficiency has no unit, so the same "50" is given to the core in SI.
    Enter("Edit_peff", QStringLiteral("50"));
    EXPECT_TRUE(boxes.empty());
    const PadUpdate si = CalAfterPad(form->State(), "50");
    ASSERT_TRUE(si.accepted());
    EXPECT_EQ(Column("Edit_p", "2"), ColumnFromSi(si.afterPad, UnitSystem::IP));
    SetUnits(UnitSystem::SI);
    EXPECT_EQ(Column("Edit_p", "2"), si.afterPad);
    SetUnits(UnitSystem::IP);
    Focus(Find("Edit_ptdb2"));
    // The second hint line is the range of the focused field and must end in the IP temperature
    // unit.
    EXPECT_TRUE(Messages()[1].endsWith(QStringLiteral(" F"))) << Messages()[1].toStdString();
}

// Distances in IP are differences: 5 K is 9 F, no 32 F offset.
TEST_F(UnitsSheetsTest, ProcessDistancesAreDifferencesInIp) {
    SelectPage(MainWindow::kProcess);
    SetUnits(UnitSystem::IP);
    // 77 F is 25 C, so from 20 C the dry-bulb difference is 5 K, shown as 9 F with no 32 F offset.
    Click("SBtn_two2");
    Enter("Edit_2tdb2", QStringLiteral("77"));
    Click("Btn_2cal");
    EXPECT_TRUE(boxes.empty()) << boxes.join('|').toStdString();
    EXPECT_EQ(Text("Edit_2tdbd"), "9");
    EXPECT_EQ(Text("Edit_2rhd"), "0");
    SetUnits(UnitSystem::SI);
    EXPECT_EQ(Text("Edit_2tdbd"), "5");
    EXPECT_EQ(Text("Edit_2tdb2"), "25");
    EXPECT_EQ(Text("Edit_2tdb1"), "20");
}

}  // namespace
