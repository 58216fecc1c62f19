// Random user events on the real main window with its sheets: after every one the current
// state stays finite and in range, and no field that is not being typed into shows a text
// that is no number. Seed and count: PSY_MONKEY_SEED, PSY_MONKEY_EVENTS.
#include <QAbstractButton>
#include <QCheckBox>
#include <QHash>
#include <QTabBar>
#include <QToolButton>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/number_parse.h"
#include "core/property_info.h"
#include "sheet_test_support.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr std::uint64_t kDefaultSeed = 20261215;
// Under the sanitizers too: about 1 to 1.5 min there on two busy cores.
constexpr std::int64_t kDefaultEvents = 20000;
// At least one event in this many changes the state, and one in that many reaches a new one.
constexpr std::int64_t kLeastChangeShare = 10;
constexpr std::int64_t kLeastStateShare = 20;

std::int64_t FromEnv(const char* name, std::int64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    const auto v = ParseInteger(text);
    return v && *v >= 0 ? *v : fallback;
}

const char* const kButtons[] = {"Btn_h_up",       "Btn_up",      "Btn_rh_up", "Btn_left",
                                "Btn_right",      "Btn_rh_down", "Btn_down",  "Btn_h_down",
                                "Btn_default",    "ZoomIn",      "ZoomOut",   "Btn_2cal",
                                "Btn_efficiency", "Btn_vpd",     "SBtn_two1", "SBtn_two2"};
const char* const kChecks[] = {"Check_T", "Check_RH", "Check_AH",   "Check_Pw",
                               "Check_H", "Check_SV", "Check_auto", "Check_unit"};
const char kKeys[] = "0123456789012345678901234567890123456789..--abcxyzEe";

class MonkeyTest : public SheetTest {
  protected:
    template <typename T>
    T Pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
    }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    static bool Usable(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

    // One random event; returns what it did, for the failure message.
    std::string Step() {
        const int kind = Between(0, 99);
        if (kind < 45) {  // a key into the focused widget
            QWidget* target = QApplication::focusWidget();
            if (target == nullptr) target = form.get();
            const int k = Between(0, static_cast<int>(sizeof kKeys) + 4);
            std::string what = "key ";
            if (k < static_cast<int>(sizeof kKeys) - 1) {
                QTest::keyClick(target, kKeys[k]);
                what += kKeys[k];
            } else {
                const Qt::Key special[] = {Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Return,
                                           Qt::Key_Tab,       Qt::Key_Tab,       Qt::Key_Return};
                const Qt::Key key = special[k - (sizeof kKeys - 1)];
                QTest::keyClick(target, key);
                what += std::to_string(static_cast<int>(key));
            }
            return what + " into " + target->objectName().toStdString();
        }
        if (kind < 55) {  // a field gets the focus by a click
            std::vector<QLineEdit*> fields;
            for (QLineEdit* f : form->findChildren<QLineEdit*>())
                if (Usable(f)) fields.push_back(f);
            QLineEdit* f = Pick(fields);
            QTest::mouseClick(f, Qt::LeftButton);
            return "click into " + f->objectName().toStdString();
        }
        if (kind < 67) {  // the chart, margins and just beyond its edge included
            QWidget* chart = Find<QWidget>("psychart");
            const QPoint at(Between(-4, chart->width() + 3), Between(-4, chart->height() + 3));
            const bool click = Between(0, 2) == 0;
            if (click)
                QTest::mouseClick(chart, Qt::LeftButton, {}, at);
            else
                QTest::mouseMove(chart, at);
            return std::string(click ? "chart click " : "chart move ") + std::to_string(at.x()) +
                   "," + std::to_string(at.y());
        }
        if (kind < 87) {
            std::vector<QAbstractButton*> buttons;
            for (const char* n : kButtons) {
                auto* b = Find<QAbstractButton>(n);
                if (Usable(b)) buttons.push_back(b);
            }
            QAbstractButton* b = Pick(buttons);
            QTest::mouseClick(b, Qt::LeftButton);
            return "button " + b->objectName().toStdString();
        }
        if (kind < 93) {
            auto* c =
                Find<QCheckBox>(kChecks[Between(0, static_cast<int>(std::size(kChecks)) - 1)]);
            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, 8));
            return "check " + c->objectName().toStdString();
        }
        QTabBar* bar = Find<QTabWidget>("PageControl1")->tabBar();
        const int page = Between(0, bar->count() - 1);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        return "tab " + std::to_string(page);
    }

    // Texts a field had while it was being typed into: left there after a conversion box,
    // they are the user's own and may be no number.
    void RememberTyping() {
        if (auto* f = qobject_cast<QLineEdit*>(QApplication::focusWidget())) typed[f] = f->text();
    }

    std::string StateFault() const {
        const AirState& s = form->State();
        for (int i = 0; i < kStateFieldCount; ++i)
            if (!std::isfinite(s.*kStateMembers[i]))
                return "field " + std::to_string(i) + " not finite";
        const float eps = 1e-3f;
        if (s.RH < -eps || s.RH > 100 + eps) return "RH " + std::to_string(s.RH);
        if (s.Tdb < kTdbLow || s.Tdb > kTdbHigh) return "Tdb " + std::to_string(s.Tdb);
        if (s.Tdp > s.Tdb + eps) return "Tdp " + std::to_string(s.Tdp);
        if (s.Twb > s.Tdb + eps) return "Twb " + std::to_string(s.Twb);
        if (s.AH < 0 || s.Pw < 0) return "negative humidity";
        return {};
    }

    std::string FieldFault() const {
        const QWidget* focus = QApplication::focusWidget();
        for (const QLineEdit* f : form->findChildren<QLineEdit*>()) {
            if (f == focus) continue;
            const QString t = f->text();
            const std::string name = f->objectName().toStdString();
            if (t.contains(QStringLiteral("nan"), Qt::CaseInsensitive) ||
                t.contains(QStringLiteral("inf"), Qt::CaseInsensitive))
                return name + " shows " + t.toStdString();
            if (t.isEmpty() || ParseFloat(t.toStdString())) continue;
            if (typed.value(f) != t) return name + " shows " + t.toStdString();
        }
        return {};
    }

    std::mt19937 rng;
    QHash<const QLineEdit*, QString> typed;
};

}  // namespace

TEST_F(MonkeyTest, RandomEventsKeepStateAndFieldsSound) {
    const auto seed = static_cast<std::uint64_t>(FromEnv("PSY_MONKEY_SEED", kDefaultSeed));
    const std::int64_t events = FromEnv("PSY_MONKEY_EVENTS", kDefaultEvents);
    rng.seed(static_cast<std::mt19937::result_type>(seed));
    // kept in the XML report (--gtest_output=xml), so a failing run can be replayed
    RecordProperty("seed", std::to_string(seed));
    RecordProperty("events", std::to_string(events));
    RecordProperty("sanitized", kSanitized ? "yes" : "no");

    int changes = 0;               // events that changed the state: the monkey reaches it
    std::set<std::string> states;  // the different states it reached
    for (std::int64_t i = 0; i < events; ++i) {
        RememberTyping();
        const AirState before = form->State();
        const std::string what = Step();
        QApplication::processEvents();
        RememberTyping();
        if (std::memcmp(&before, &form->State(), sizeof before) != 0) {
            ++changes;
            states.emplace(reinterpret_cast<const char*>(&form->State()), sizeof(AirState));
        }
        std::string fault = StateFault();
        if (fault.empty()) fault = FieldFault();
        if (!fault.empty()) {
            ADD_FAILURE() << "event " << i << " (" << what << "), seed " << seed << ": " << fault;
            break;
        }
    }
    RecordProperty("boxes", static_cast<int>(boxes.size()));
    RecordProperty("state_changes", changes);
    RecordProperty("states", static_cast<int>(states.size()));
    // A run whose events never reach the state checks nothing: a good share of them change it,
    // to many different states.
    if (events >= 1000) {
        EXPECT_GE(changes, events / kLeastChangeShare) << "seed " << seed;
        EXPECT_GE(static_cast<std::int64_t>(states.size()), events / kLeastStateShare)
            << "seed " << seed;
    }
}
