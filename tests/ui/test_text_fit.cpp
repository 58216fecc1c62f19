// Every text of the windows readable at its place: the longest text each label, status panel,
// field, unit-box line and table cell can show fits the width that is visible on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "chart/curve_builders.h"
#include "chart/pointer.h"
#include "chart/psy_chart.h"
#include "chart/qt/chart_text_cache.h"
#include "chart/qt/qpainter_canvas.h"
#include "chart/recording_canvas.h"
#include "core/air_state.h"
#include "core/number_format.h"
#include "core/property_info.h"
#include "core/psy_tables.h"
#include "tests/ui/artifacts.h"
#include "tests/ui/window_fixture.h"
#include "ui/calc_sheets.h"
#include "ui/pressure_dialog.h"
#include "ui/tables_window.h"
#include "ui/window_font.h"

namespace {

// The width of inner (in w's coordinates) that w's ancestors leave visible.
int VisibleWidth(const QWidget* w, const QRect& inner) {
    QRect r = inner.translated(w->mapTo(w->window(), QPoint(0, 0)));
    for (const QWidget* a = w->parentWidget(); a != nullptr; a = a->parentWidget())
        r &= QRect(a->mapTo(a->window(), QPoint(0, 0)), a->size());
    return std::max(0, r.width());
}

int Room(const QLabel* l) {
    return VisibleWidth(l, l->contentsRect().adjusted(l->margin(), 0, -l->margin(), 0));
}

// The text area of a line edit: inside its frame, its text margins and its own 2-pixel margin.
int Room(const QLineEdit* e) {
    QStyleOptionFrame option;
    option.initFrom(e);
    option.rect = e->rect();
    option.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e);
    r = r.marginsRemoved(e->textMargins()).adjusted(2, 0, -2, 0);
    return VisibleWidth(e, r);
}

// States over the whole temperature range, dry to saturated, at the start pressure.
std::vector<AirState> SweepStates() {
    std::vector<AirState> states;
    for (int t = -40; t <= 70; t += 1) {
        for (float rh : {0.01f, 0.5f, 1.0f, 5.0f, 10.0f, 33.33f, 50.0f, 77.77f, 99.99f, 100.0f}) {
            AirState s = StartState();
            s.Tdb = float(t) - (t > -40 ? 0.01f : 0.0f);
            s.RH = rh;
            CompleteFromTdbRH(s);
            states.push_back(s);
        }
    }
    return states;
}

// The widest text, in font f, of each property's field over the sweep.
std::map<std::string, QString> WidestFieldTexts(const QFont& f) {
    const QFontMetrics m(f);
    std::map<std::string, QString> widest;
    for (const AirState& s : SweepStates()) {
        for (int i = 0; i < kPropertyCount; ++i) {
            const PropertyInfo& info = InfoOf(static_cast<Property>(i));
            const QString text = QString::fromStdString(
                FormatFloat(info.pattern, ShownValue(s, static_cast<Property>(i))));
            QString& w = widest[std::string(info.caption)];
            if (m.horizontalAdvance(text) > m.horizontalAdvance(w)) w = text;
        }
    }
    return widest;
}

QString WidestOf(const QFontMetrics& m, const std::vector<QString>& texts) {
    QString w;
    for (const QString& t : texts)
        if (m.horizontalAdvance(t) > m.horizontalAdvance(w)) w = t;
    return w;
}

// The property a main-window field shows, from its name (Edit_tdb, Edit_2rh1, Edit_ppw2, ...).
std::string CaptionOf(const QString& name) {
    static const char* kKeys[][2] = {{"tdb", "Tdb"}, {"rh", "RH"},   {"twb", "Twb"}, {"tdp", "Tdp"},
                                     {"ah", "AH"},   {"hfg", "Hfg"}, {"h", "H"},     {"sv", "SV"},
                                     {"dos", "DOS"}, {"pws", "Pws"}, {"pw", "Pw"}};
    QString key = name;
    for (const char* prefix : {"Edit_2", "Edit_p", "Edit_v", "Edit_"}) {
        if (key.startsWith(QLatin1String(prefix))) {
            key = key.mid(int(std::strlen(prefix)));
            break;
        }
    }
    if (!key.isEmpty() && (key.back().isDigit() || key.back() == u'd')) key.chop(1);
    for (const auto& k : kKeys)
        if (key == QLatin1String(k[0])) return k[1];
    return {};
}

class TextFit : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        Open([](MainWindow& f) { AttachCalculationSheets(f); });
    }

    // Every text the message lines showed while each field of each sheet was entered, at the
    // start state and at both ends of the temperature range.
    std::vector<QString> MessageTexts() {
        std::vector<QString> seen;
        auto* tabs = Find<QTabWidget>("PageControl1");
        for (const char* tdb : {"20", "70", "-40"}) {
            tabs->setCurrentIndex(0);
            Type("Edit_tdb", tdb);
            Focus(Find("Edit_rh"));
            for (int page = 0; page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                for (int line = 1; line <= 3; ++line)
                    seen.push_back(
                        Find<QLabel>(qPrintable(QStringLiteral("Message%1").arg(line)))->text());
                for (QLineEdit* e : tabs->widget(page)->findChildren<QLineEdit*>()) {
                    Focus(e);
                    for (int line = 1; line <= 3; ++line)
                        seen.push_back(
                            Find<QLabel>(qPrintable(QStringLiteral("Message%1").arg(line)))
                                ->text());
                }
            }
        }
        seen.push_back(QStringLiteral("Please input a value."));
        return seen;
    }
};

TEST_F(TextFit, EveryTextOfTheMainWindowFitsItsPlace) {
    const std::vector<QString> messages = MessageTexts();

    // The pointer readout and the crosshair position at every pixel of the chart over the
    // whole temperature range, and at the cold and the hot end.
    std::vector<QString> readouts, crosshairs;
    for (int half : {kMaxHalfWidth, 10}) {
        for (float centre : {-35.0f, 20.0f, 65.0f}) {
            ChartTable table;
            ChartView view;
            AirState s = StartState();
            s.Tdb = centre;
            CompleteFromTdbRH(s);
            BuildRHCurves(table, s.Patm);
            BuildTLines(table);
            view.ZoomHalfWidth = half;
            RecordingCanvas sink;
            ChartOptions o;
            o.centralize = true;
            PsyChart(Overlay::State, s, table, view, o, {}, sink);
            for (int y = 0; y < 503; y += 7) {
                for (int x = 0; x < 577; x += 7) {
                    const AirState p = PointAt(s, view, x, y);
                    readouts.push_back(QString::fromStdString(PointerText(p)));
                    crosshairs.push_back(QString::fromStdString(CrosshairText(p)));
                }
            }
        }
    }

    int checked = 0;
    for (QLabel* l : form->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(form.get()) && l->parentWidget() &&
            l->parentWidget()->isVisibleTo(form.get()))
            continue;  // hidden on purpose
        const QFontMetrics m(l->font());
        std::vector<QString> texts{l->text()};
        const QString name = l->objectName();
        if (name.startsWith(QLatin1String("Message"))) texts = messages;
        if (name == QLatin1String("Panel0")) texts = crosshairs;
        if (name == QLatin1String("Panel1")) {
            texts = readouts;
            // and every hover text of the controls
            texts.push_back(QStringLiteral(
                "Centralize the pivot point whenever the absolute change of tdb is greater than 1 "
                "degree."));
            texts.push_back(QStringLiteral(
                "Move the pivot point, change pixel no. per step and zoom in or out."));
        }
        if (name == QLatin1String("Move_Label")) texts = {QStringLiteral("10")};
        const QString widest = WidestOf(m, texts);
        EXPECT_LE(m.horizontalAdvance(widest), Room(l))
            << name.toStdString() << ": \"" << widest.toStdString() << "\"";
        ++checked;
    }

    const auto widestValues = WidestFieldTexts(WindowFont());
    for (QLineEdit* e : form->findChildren<QLineEdit*>()) {
        const QFontMetrics m(e->font());
        const std::string caption = CaptionOf(e->objectName());
        std::vector<QString> texts;
        if (!caption.empty()) {
            texts = {widestValues.at(caption)};
            // the Process sheet's distance column shows differences, which may be negative
            if (e->objectName().endsWith(u'd')) texts.push_back(u'-' + widestValues.at(caption));
        } else {
            texts = {QStringLiteral("100"), QStringLiteral("19.999")};  // efficiency, deficit
        }
        const QString widest = WidestOf(m, texts);
        EXPECT_LE(m.horizontalAdvance(widest), Room(e))
            << e->objectName().toStdString() << ": \"" << widest.toStdString() << "\"";
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

// The start state's chart zoomed so the unit box shows, as both unit-box checks draw it.
struct UnitBoxScene {
    AirState s = StartState();
    ChartTable table;
    ChartView view;
    ChartOptions o;
    UnitBoxScene() {
        BuildRHCurves(table, s.Patm);
        BuildTLines(table);
        view.ZoomHalfWidth = 10;
        o.centralize = true;
    }
};

// The unit box's texts end inside its border, in the face the chart draws with.
TEST(TextFitChart, UnitBoxTextsStayInsideTheBox) {
    auto [s, table, view, o] = UnitBoxScene();
    RecordingCanvas rec;
    PsyChart(Overlay::State, s, table, view, o, {}, rec);

    QImage image(577, 503, QImage::Format_RGB32);
    QPainter painter(&image);
    ChartTextCache texts;
    int size = 8, right = -1, boxTexts = 0;
    for (const CanvasCall& c : rec.calls()) {
        if (c.kind == CanvasCall::Kind::SetFont) size = c.size;
        if (c.kind == CanvasCall::Kind::RoundRect && c.v[0] == 5 && c.v[1] == 15) right = c.v[2];
        if (c.kind != CanvasCall::Kind::TextOut || right < 0 || c.v[0] > right || c.v[1] > 150)
            continue;
        ChartTextCache::Font& f = texts.FontOf(painter, size);
        painter.setFont(f.font);
        const int width = texts.LabelOf(painter, f, c.text).width;
        // the border is drawn on the pixel column before right
        EXPECT_LE(c.v[0] + width, right - 1) << c.text;
        ++boxTexts;
    }
    EXPECT_GE(boxTexts, 17);  // "Units" and eight names with their units
}

// A table cell 40 pixels wide holds the widest text any table lists over the whole range.
TEST(TextFitTables, WidestCellFitsTheColumn) {
    TablesWindow tables;
    tables.show();
    auto* grid = tables.findChild<QTableView*>("StringGrid_table");
    ASSERT_NE(grid, nullptr);
    const QFontMetrics m(grid->font());
    QString widest;
    for (TableKind kind : {TableKind::Twb, TableKind::WBD, TableKind::RH, TableKind::VPD}) {
        for (int t = -40; t <= 70; ++t) {
            const float twbMin = TableTwbMin(float(t));
            for (int r = (kind == TableKind::RH ? -40 : 0); r <= (kind == TableKind::RH ? 70 : 100);
                 ++r) {
                const QString text =
                    QString::fromStdString(TableCellText(kind, float(t), float(r), twbMin));
                if (m.horizontalAdvance(text) > m.horizontalAdvance(widest)) widest = text;
            }
        }
    }
    // the item view keeps a margin on either side of a cell's text
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    EXPECT_LE(m.horizontalAdvance(widest),
              grid->horizontalHeader()->defaultSectionSize() - 2 * margin)
        << widest.toStdString();
}

// Pictures of the status bar with its widest texts and of the chart's unit box, in the face the
// windows used before (the platform's sans-serif) and in the window face, into the build folder.
TEST_F(TextFit, PicturesBeforeAndAfter) {
    AirState cold = StartState();
    cold.Tdb = -39.99f;
    cold.RH = 100.0f;
    CompleteFromTdbRH(cold);
    auto* status = Find<QStatusBar>("StatusBar1");
    Find<QLabel>("Panel0")->setText(QString::fromStdString(CrosshairText(cold)));
    Find<QLabel>("Panel1")->setText(QString::fromStdString(PointerText(cold)));
    QApplication::processEvents();
    EXPECT_TRUE(SaveArtifact(status->grab(), "status_bar_after.png"));
    QFont before(QStringLiteral("Sans Serif"));
    before.setStyleHint(QFont::SansSerif);
    before.setPixelSize(11);
    for (const char* panel : {"Panel0", "Panel1"}) Find<QLabel>(panel)->setFont(before);
    QApplication::processEvents();
    EXPECT_TRUE(SaveArtifact(status->grab(), "status_bar_before.png"));

    auto [s, table, view, o] = UnitBoxScene();
    for (const bool after : {false, true}) {
        QImage image(577, 503, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            ChartTextCache texts = after ? ChartTextCache() : ChartTextCache(before.family());
            QPainterCanvas canvas(painter, texts);
            ChartView v = view;
            PsyChart(Overlay::State, s, table, v, o, {}, canvas);
            canvas.Flush();
        }
        EXPECT_TRUE(SaveArtifact(image.copy(0, 0, 110, 160),
                                 after ? "unit_box_after.png" : "unit_box_before.png"));
    }
}

}  // namespace
