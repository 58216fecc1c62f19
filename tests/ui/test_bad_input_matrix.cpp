// Every input field of the main window's sheets, the pressure dialog and the tables window
// against one table of bad and borderline texts, put in as a paste would and left with a
// real focus change: each is accepted, or rejected with its box and nothing else changed.
#include <QHash>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/number_parse.h"
#include "core/pressure_units.h"
#include "core/property_info.h"
#include "tests/ui/dialog_test_support.h"
#include "ui/calc_sheets.h"
#include "ui/main_window.h"
#include "ui/pressure_dialog.h"
#include "ui/tables_window.h"

namespace {

enum class Where { Main, Pressure, Tables };
enum class Expect {
    Accepted,    // no box
    Unchanged,   // no box, nothing changed
    Conversion,  // the conversion box naming the text, nothing else changed
    Rejected,    // the operation's box, nothing else changed
};

struct Row {
    Where where;
    int page;  // main window sheet or tables window sheet
    QString field;
    QString input;
    Expect expect;
    QString box;           // Rejected: the exact text
    bool pressOk = false;  // pressure dialog: "OK" after leaving the field
};

QString Shortest(float v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, static_cast<int>(r.ptr - buf));
}

// Clearly outside a limit, yet a text that reads back as that value.
float Beyond(float limit, float dir) {
    return limit + dir * std::max(std::fabs(limit) * 1e-3f, 1e-4f);
}

QString Conversion(const QString& text) {
    return QString::fromStdString(FloatConversionError(text.toStdString()));
}

const QStringList& BadTexts() {
    static const QStringList texts = {
        "-",   ".",   "--1",  "1.2.3", "1e39", "-1e39",
        "nan", "inf", "0x10", "1,5",   " 20",  QString(10000, QLatin1Char('7')) + "x"};
    return texts;
}

QString Stem(Property p) {
    return QString::fromLatin1(InfoOf(p).stem.data(), InfoOf(p).stem.size());
}

void AddCommon(std::vector<Row>& rows, Where where, int page, const QString& field) {
    rows.push_back({where, page, field, "", Expect::Unchanged, {}});
    for (const QString& t : BadTexts())
        rows.push_back({where, page, field, t, Expect::Conversion, Conversion(t)});
}

// Each limit and a value beyond it: by step, or by a clear margin (step 0).
void AddLimits(std::vector<Row>& rows, Where where, int page, const QString& field, float low,
               float high, const QString& lowBox, const QString& highBox, float step = 0) {
    const float below = step > 0 ? low - step : Beyond(low, -1);
    const float above = step > 0 ? high + step : Beyond(high, 1);
    rows.push_back({where, page, field, Shortest(low), Expect::Accepted, {}});
    rows.push_back({where, page, field, Shortest(below), Expect::Rejected, lowBox});
    rows.push_back({where, page, field, Shortest(high), Expect::Accepted, {}});
    rows.push_back({where, page, field, Shortest(above), Expect::Rejected, highBox});
}

QString Message(Property p, Outcome r) {
    return QString::fromUtf8(LimitMessage(p, r));
}

std::vector<Row> Table() {
    std::vector<Row> rows;
    const AirState s = StartState();

    // The input fields of the current state on each sheet: State, Process (column 1),
    // Pad (outdoor), VPD (air).
    const char* prefix[4] = {nullptr, "Edit_2", "Edit_p", "Edit_v"};
    for (int page = 0; page < 4; ++page) {
        for (int i = 0; i < kPropertyCount; ++i) {
            const auto p = static_cast<Property>(i);
            if (!InfoOf(p).input) continue;
            const QString name =
                page == 0 ? "Edit_" + Stem(p) : QString::fromLatin1(prefix[page]) + Stem(p) + "1";
            AddCommon(rows, Where::Main, page, name);
            const PropertyLimits range = *LimitsOf(s, p);
            AddLimits(rows, Where::Main, page, name, range.low, range.high,
                      Message(p, Outcome::TooLow), Message(p, Outcome::TooHigh));
        }
    }
    AddCommon(rows, Where::Main, MainWindow::kPad, "Edit_ptdb2");
    AddLimits(rows, Where::Main, MainWindow::kPad, "Edit_ptdb2", s.Twb, s.Tdb,
              Message(Property::Tdb, Outcome::TooLow), Message(Property::Tdb, Outcome::TooHigh));
    AddCommon(rows, Where::Main, MainWindow::kPad, "Edit_peff");
    AddLimits(rows, Where::Main, MainWindow::kPad, "Edit_peff", 0, 100,
              "Eff. is too low. Please reinput!!", "Eff. is too high. Please reinput!!");
    AddCommon(rows, Where::Main, MainWindow::kVpd, "Edit_vtdb2");
    AddLimits(rows, Where::Main, MainWindow::kVpd, "Edit_vtdb2", -40, 70,
              Message(Property::Tdb, Outcome::TooLow), Message(Property::Tdb, Outcome::TooHigh));

    for (const char* f : {"edit_patm", "edit_psi", "edit_m", "edit_ft"})
        AddCommon(rows, Where::Pressure, 0, f);
    // The pressure "OK" applies: above 31.198 kPa, at most 10000 kPa.
    rows.push_back({Where::Pressure, 0, "edit_patm", "10000", Expect::Accepted, {}, true});
    rows.push_back({Where::Pressure, 0, "edit_patm", "10000.01", Expect::Rejected,
                    "Patm is too high. Please reinput!!", true});
    rows.push_back({Where::Pressure, 0, "edit_patm", "31.199", Expect::Accepted, {}, true});
    rows.push_back({Where::Pressure, 0, "edit_patm", "31.198", Expect::Rejected,
                    "Patm is too low. Please reinput!!", true});
    // Elevations only where the polynomials hold.
    AddLimits(rows, Where::Pressure, 0, "edit_m", kElevationLowest, kElevationHighest,
              "Elevation is too low. Please reinput!!", "Elevation is too high. Please reinput!!");
    AddLimits(rows, Where::Pressure, 0, "edit_ft", -211078, 29217,
              "Elevation is too low. Please reinput!!", "Elevation is too high. Please reinput!!");
    rows.push_back({Where::Pressure, 0, "edit_m", "1e30", Expect::Rejected,
                    "Elevation is too high. Please reinput!!"});
    rows.push_back({Where::Pressure, 0, "edit_ft", "-1e30", Expect::Rejected,
                    "Elevation is too low. Please reinput!!"});

    // Tables window: whole degrees -40..70 for Tdb and Twb, whole per cent for RH.
    const char* sheet[4] = {"twb", "wbd", "rh", "vpd"};
    for (int page = 0; page < 4; ++page) {
        for (const char* end : {"1", "2"}) {
            const QString col = QStringLiteral("Edit_%1%2tdb").arg(sheet[page], end);
            AddCommon(rows, Where::Tables, page, col);
            AddLimits(rows, Where::Tables, page, col, -40, 70, "Tdb is too low. Please reinput!!",
                      "Tdb is too high. Please reinput!!", 1);
            const bool twb = page == TablesWindow::kRh;
            const QString row =
                QStringLiteral("Edit_%1%2%3").arg(sheet[page], end, twb ? "twb" : "rh");
            AddCommon(rows, Where::Tables, page, row);
            if (twb)
                AddLimits(rows, Where::Tables, page, row, -40, 70,
                          "Twb is too low. Please reinput!!", "Twb is too high. Please reinput!!",
                          1);
            else
                AddLimits(rows, Where::Tables, page, row, 0, 100, "RH is too low. Please reinput!!",
                          "RH is too high. Please reinput!!", 1);
        }
    }
    return rows;
}

bool Sound(const AirState& s) {
    for (float AirState::*f : kStateMembers)
        if (!std::isfinite(s.*f)) return false;
    return s.RH >= -1e-3f && s.RH <= 100.001f && s.Tdb >= kTdbLow && s.Tdb <= kTdbHigh &&
           s.Twb <= s.Tdb + 1e-3f && s.Tdp <= s.Tdb + 1e-3f;
}

QHash<QString, QString> Texts(const QWidget& w) {
    QHash<QString, QString> t;
    for (const QLineEdit* f : w.findChildren<QLineEdit*>()) t.insert(f->objectName(), f->text());
    return t;
}

class BadInputMatrix : public BoxLog {
  protected:
    // The main window, its sheets attached, on the given sheet.
    void OpenMain(int page) {
        if (!form) {
            form = std::make_unique<MainWindow>();
            AttachCalculationSheets(*form);
            ShowActive(*form);
            start = form->State();
            // The limits of the table are those of the start state.
            const AirState expected = StartState();
            ASSERT_EQ(std::memcmp(&start, &expected, sizeof start), 0);
            startTexts = Texts(*form);
        }
        if (!form->isActiveWindow()) ShowActive(*form);
        QTabBar* bar = form->findChild<QTabWidget*>("PageControl1")->tabBar();
        if (bar->currentIndex() != page) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
            QApplication::processEvents();
        }
        // Back to the start: the state and every text, as the sheet last showed them. The
        // field left by the last row is left first (leaving H unchanged re-derives the state).
        bar->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        form->State() = start;
        for (QLineEdit* f : form->findChildren<QLineEdit*>())
            f->setText(startTexts.value(f->objectName()));
        form->Refresh();
        QApplication::processEvents();
    }

    static void ClickInto(QLineEdit* f) {
        QTest::mouseClick(f, Qt::LeftButton);
        ASSERT_TRUE(f->hasFocus()) << f->objectName().toStdString();
    }

    // Pastes text into the focused field and leaves it with Tab.
    static void PasteAndLeave(QLineEdit* f, const QString& text) {
        f->setText(text);
        QTest::keyClick(f, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_FALSE(f->hasFocus()) << f->objectName().toStdString();
    }

    void Run(const Row& row) {
        std::unique_ptr<PressureDialog> config;
        std::unique_ptr<TablesWindow> tables;
        QWidget* window = nullptr;
        if (row.where == Where::Main) {
            OpenMain(row.page);
            window = form.get();
        } else if (row.where == Where::Pressure) {
            config = std::make_unique<PressureDialog>();
            config->SetApplyCallback([this](float p) { applied.push_back(p); });
            ShowActive(*config);
            window = config.get();
        } else {
            tables = std::make_unique<TablesWindow>();
            ASSERT_TRUE(tables->PrepareOpening(row.page));
            ShowActive(*tables);
            window = tables.get();
        }
        auto* field = window->findChild<QLineEdit*>(row.field);
        ASSERT_NE(field, nullptr) << row.field.toStdString();
        ClickInto(field);
        boxes.clear();
        applied.clear();
        const AirState before = form ? form->State() : AirState{};
        const QHash<QString, QString> texts = Texts(*window);

        PasteAndLeave(field, row.input);
        if (row.pressOk) {
            QTest::mouseClick(window->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
            QApplication::processEvents();
        }

        const std::string what =
            row.field.toStdString() + " <- '" + row.input.left(40).toStdString() + "'";
        QHash<QString, QString> after = Texts(*window);
        switch (row.expect) {
            case Expect::Accepted:
                EXPECT_TRUE(boxes.isEmpty()) << what << ": " << boxes.join('\n').toStdString();
                if (row.where == Where::Main) {
                    EXPECT_TRUE(Sound(form->State())) << what;
                    EXPECT_TRUE(ParseFloat(field->text().toStdString())) << what;
                }
                if (row.pressOk) {
                    EXPECT_EQ(applied.size(), 1u) << what;
                }
                return;
            case Expect::Unchanged:
                EXPECT_TRUE(boxes.isEmpty()) << what << ": " << boxes.join('\n').toStdString();
                break;
            case Expect::Conversion:
                ASSERT_EQ(boxes.size(), 1) << what << ": " << boxes.join('\n').toStdString();
                EXPECT_EQ(boxes[0], "Error|" + row.box) << what;
                EXPECT_LT(boxes[0].size(), 200) << what;
                break;
            case Expect::Rejected:
                ASSERT_EQ(boxes.size(), 1) << what << ": " << boxes.join('\n').toStdString();
                EXPECT_EQ(boxes[0], "Error|" + row.box) << what;
                break;
        }
        // Nothing else changed: the state to the byte, every other field's text, no pressure
        // applied. The left field keeps the rejected text or shows the state again.
        if (row.where == Where::Main) {
            EXPECT_EQ(std::memcmp(&before, &form->State(), sizeof before), 0) << what;
        }
        EXPECT_TRUE(applied.empty()) << what;
        // A pressure refused by "OK" was taken by its field when left.
        if (row.pressOk) return;
        after.remove(row.field);
        QHash<QString, QString> others = texts;
        others.remove(row.field);
        for (auto it = others.cbegin(); it != others.cend(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << what << ": " << it.key().toStdString();
        const QString left = field->text();
        EXPECT_TRUE(left == row.input || left == texts.value(row.field))
            << what << ": shows '" << left.left(40).toStdString() << "'";
    }

    std::unique_ptr<MainWindow> form;
    AirState start{};
    QHash<QString, QString> startTexts;
    std::vector<float> applied;
};

}  // namespace

TEST_F(BadInputMatrix, EveryFieldAcceptsOrRejectsCleanly) {
    const std::vector<Row> rows = Table();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field.toStdString() + " <- '" + row.input.left(40).toStdString() + "'");
        Run(row);
    }
}
