/*
 * Plots readings against time in a Qt Charts window: dry bulb, RH, VPD and dew point lines on
 * three value axes, translucent bands for the zone's dry bulb, RH and VPD limits, and a vertical
 * mark at the time of the reading under the main chart's pointer. UpdateValues orders the readings
 * by time, converts their values to the shown units and fixes each axis's range over all readings.
 * Redraw then thins the lines to the shown range, relabels the time axis and redraws the bands and
 * the mark. Keys, the wheel and dragging change the range through Zoom, Pan and Show, and Tell
 * reports it through onRangeChanged, at once or after the mouse has rested.
 */
#include "ui/readings_time_view.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/reading_time.h"
#include "core/readings_report.h"

namespace {

constexpr double kZoomStep = 0.8;  // + narrows the time shown to four fifths
constexpr double kPanStep = 0.2;   // an arrow key moves it by a fifth
constexpr int kRestMs = 200;       // the mouse rests: the chart and statistics follow
// The four arrays are parallel, with index k describing the same line in each. kLineAxis puts dry
// bulb and dew point on axis 0, RH on axis 1 and VPD on axis 2.
constexpr std::array<ReadingProperty, 4> kLines{ReadingProperty::Tdb, ReadingProperty::RH,
                                                ReadingProperty::VPD, ReadingProperty::Tdp};
constexpr std::array<const char*, 4> kLineNames{"Dry bulb", "RH", "VPD", "Dew point"};
constexpr std::array<int, 4> kLineAxis{0, 1, 2, 0};
constexpr std::array<QRgb, 4> kLineColours{0xc03020, 0x2060c0, 0x208040, 0x8040a0};
// the bands' zone properties and their axes
constexpr std::array<ZoneProperty, 3> kBands{ZoneProperty::Tdb, ZoneProperty::RH,
                                             ZoneProperty::VPD};
constexpr QRgb kZoneRgb = 0xdc00b4;  // the chart's zone magenta

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Label steps of the time axis, seconds: about six labels over the time shown.
std::int64_t LabelStep(std::int64_t span) {
    constexpr std::int64_t kDay = 86400;
    constexpr std::int64_t steps[] = {600,       1800,      3600,      3 * 3600,  6 * 3600,
                                      12 * 3600, kDay,      2 * kDay,  7 * kDay,  14 * kDay,
                                      30 * kDay, 61 * kDay, 91 * kDay, 182 * kDay};
    for (const std::int64_t s : steps)
        if (span / s <= 6) return s;
    return 365 * kDay;
}

std::int64_t FloorTo(std::int64_t t, std::int64_t step) {
    // C++ % keeps the sign of t, so a negative remainder needs one more step to round down. For
    // example, t = -90 and step = 60 give r = -30 and a result of -120.
    const std::int64_t r = t % step;
    return r < 0 ? t - r - step : t - r;
}

}  // namespace

ReadingsTimeView::ReadingsTimeView(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("ReadingsTimeView"));
    setWindowTitle(QStringLiteral("Readings over Time"));
    auto* layout = new QVBoxLayout(this);

    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->legend()->setAlignment(Qt::AlignBottom);
    timeAxis_ = new QCategoryAxis(chart_);
    timeAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart_->addAxis(timeAxis_, Qt::AlignBottom);
    for (std::size_t a = 0; a < valueAxes_.size(); ++a) {
        valueAxes_[a] = new QValueAxis(chart_);
        valueAxes_[a]->setTitleText(AxisTitle(static_cast<int>(a)));
        // VPD gets one decimal in SI; SetUnits switches it to two in other units.
        valueAxes_[a]->setLabelFormat(a == 2 ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
        chart_->addAxis(valueAxes_[a], a == 0 ? Qt::AlignLeft : Qt::AlignRight);
    }
    for (std::size_t b = 0; b < bands_.size(); ++b) {
        auto* band = new QAreaSeries(new QLineSeries(chart_), new QLineSeries(chart_));
        band->setName(QStringLiteral("Zone ") + Q(std::string(ZonePropertyName(kBands[b]))));
        // The zone colour keeps its RGB bits and gets an alpha of 0x28 for the fill and 0x80 for
        // the border.
        band->setColor(QColor::fromRgba((kZoneRgb & 0xffffff) | 0x28000000));
        band->setBorderColor(QColor::fromRgba((kZoneRgb & 0xffffff) | 0x80000000));
        chart_->addSeries(band);
        band->attachAxis(timeAxis_);
        band->attachAxis(valueAxes_[b]);
        bands_[b] = band;
    }
    for (std::size_t k = 0; k < lines_.size(); ++k) {
        auto* line = new QLineSeries(chart_);
        line->setName(QString::fromLatin1(kLineNames[k]));
        line->setColor(QColor(kLineColours[k]));
        chart_->addSeries(line);
        line->attachAxis(timeAxis_);
        line->attachAxis(valueAxes_[static_cast<std::size_t>(kLineAxis[k])]);
        lines_[k] = line;
    }
    mark_ = new QLineSeries(chart_);
    mark_->setName(QStringLiteral("Reading on the chart"));
    mark_->setColor(Qt::black);
    chart_->addSeries(mark_);
    mark_->attachAxis(timeAxis_);
    // The mark is drawn on axis 0 from its minimum to its maximum, so it spans the plot's full
    // height.
    mark_->attachAxis(valueAxes_[0]);

    view_ = new QChartView(chart_, this);
    view_->setObjectName(QStringLiteral("Chart_readingsTime"));
    view_->setAccessibleName(QStringLiteral("Readings over time"));
    view_->setAccessibleDescription(
        QStringLiteral("Plus and minus zoom, the arrow keys move, Home shows all."));
    view_->setFocusPolicy(Qt::StrongFocus);
    view_->setRenderHint(QPainter::Antialiasing, false);
    // Keys arrive at the view, but mouse and wheel events arrive at its viewport, so both need the
    // filter.
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    layout->addWidget(view_, 1);

    auto* row = new QHBoxLayout;
    rangeLabel_ = new QLabel(this);
    rangeLabel_->setObjectName(QStringLiteral("Label_timeRange"));
    rangeLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(rangeLabel_, 1);
    markLabel_ = new QLabel(this);
    markLabel_->setObjectName(QStringLiteral("Label_markedTime"));
    row->addWidget(markLabel_);
    auto* all = new QPushButton(QStringLiteral("Show All"), this);
    all->setObjectName(QStringLiteral("Btn_showAll"));
    // With autoDefault off, Enter in the window does not press these buttons.
    all->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Btn_close"));
    close->setAutoDefault(false);
    row->addWidget(all);
    row->addWidget(close);
    layout->addLayout(row);
    connect(all, &QPushButton::clicked, this, [this] { ShowAll(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    tell_ = new QTimer(this);
    // Each deferred Show restarts this single-shot timer, so the range is reported only after the
    // mouse has been still for kRestMs.
    tell_->setSingleShot(true);
    tell_->setInterval(kRestMs);
    connect(tell_, &QTimer::timeout, this, [this] { Tell(); });

    resize(900, 480);
    // Starting with no readings puts the window in its empty state: padded 0 to 1 axes and "No
    // timed readings."
    SetReadings(nullptr, 0.0f);
    // the keys zoom and move from the first opening
    view_->setFocus();
}

void ReadingsTimeView::SetReadings(const Readings* r, float leafOffset) {
    // New readings start with the whole time shown; UpdateValues alone keeps the current zoom.
    shown_.reset();
    UpdateValues(r, leafOffset);
}

void ReadingsTimeView::UpdateValues(const Readings* r, float leafOffset) {
    readings_ = r;
    leafOffset_ = leafOffset;
    order_ = r ? TimeOrderOf(*r) : TimeOrder{};
    // The whole range runs from the first to the last entry of order_.time.
    whole_ = order_.time.empty()
                 ? std::nullopt
                 : std::optional(TimeRange{order_.time.front(), order_.time.back()});
    for (auto& v : values_) {
        v.clear();
        v.reserve(order_.time.size());
    }
    // order_.index is empty when r is null, so r is dereferenced only when it exists. values_
    // follows the order of order_.time, which Redraw relies on.
    for (const std::uint32_t i : order_.index) {
        const ReadingValues v = ValuesOf(*r, i, leafOffset);
        for (std::size_t k = 0; k < kLines.size(); ++k)
            values_[k].push_back(units_ == UnitSystem::SI
                                     ? v[kLines[k]]
                                     : static_cast<float>(ToShown(ReadingQuantity(kLines[k]),
                                                                  units_, v[kLines[k]])));
    }
    // each axis spans its lines' values over all the readings, so moving keeps the scale
    std::array<std::pair<float, float>, 3> spans{};
    std::array<bool, 3> any{};
    for (std::size_t k = 0; k < values_.size(); ++k) {
        if (values_[k].empty()) continue;
        const auto [lo, hi] = std::minmax_element(values_[k].begin(), values_[k].end());
        auto& s = spans[static_cast<std::size_t>(kLineAxis[k])];
        auto& seen = any[static_cast<std::size_t>(kLineAxis[k])];
        s = seen ? std::pair(std::min(s.first, *lo), std::max(s.second, *hi)) : std::pair(*lo, *hi);
        seen = true;
    }
    for (std::size_t a = 0; a < valueAxes_.size(); ++a) {
        // An axis whose lines have no values keeps 0 to 1.
        const double lo = any[a] ? spans[a].first : 0.0, hi = any[a] ? spans[a].second : 1.0;
        const double least = a != 2 ? 0.5 : units_ == UnitSystem::SI ? 0.05 : 0.01;
        // Padding is 5% of the span, with at least 0.5, or 0.05 for VPD in SI and 0.01 otherwise.
        // For example, dry bulb from 18 to 28 gets 0.5 on each side, giving 17.5 to 28.5. RH is
        // never padded below 0.
        const double pad = std::max((hi - lo) * 0.05, least);
        valueAxes_[a]->setRange(a == 1 ? std::max(0.0, lo - pad) : lo - pad, hi + pad);
    }
    if (whole_ && shown_)
        shown_ = ClampRange(*shown_, *whole_);
    else
        shown_ = whole_;
    // Without timed readings there is nowhere to put a mark.
    if (!whole_) marked_.reset();
    Redraw();
}

QString ReadingsTimeView::AxisTitle(int axis) const {
    // Axis a takes its unit from kLines[a], which works because the first three lines are the
    // properties of axes 0, 1 and 2.
    const std::string_view unit =
        ReadingPropertyUnit(kLines[static_cast<std::size_t>(axis)], units_);
    return QString::fromUtf8(unit.data(), static_cast<qsizetype>(unit.size()));
}

void ReadingsTimeView::SetUnits(UnitSystem u) {
    // Unchanged units skip rebuilding every value.
    if (u == units_) return;
    units_ = u;
    for (std::size_t a = 0; a < valueAxes_.size(); ++a) {
        valueAxes_[a]->setTitleText(AxisTitle(static_cast<int>(a)));
        // psi is a seventh of a kPa: a digit more
        if (a == 2)
            valueAxes_[a]->setLabelFormat(u == UnitSystem::SI ? QStringLiteral("%.1f")
                                                              : QStringLiteral("%.2f"));
    }
    UpdateValues(readings_, leafOffset_);
}

void ReadingsTimeView::SetZone(const ZoneLimits& z) {
    zone_ = z;
    DrawBands();
}

std::optional<TimeRange> ReadingsTimeView::Shown() const {
    return shown_;
}

std::optional<TimeRange> ReadingsTimeView::Whole() const {
    return whole_;
}

void ReadingsTimeView::ShowRange(TimeRange r) {
    // The range is reported at once. Without timed readings nothing is shown.
    if (whole_) Show(ClampRange(r, *whole_), true);
}

void ReadingsTimeView::ShowAll() {
    if (whole_) Show(*whole_, true);
}

void ReadingsTimeView::MarkTime(std::optional<std::int64_t> time) {
    if (time == marked_) return;
    marked_ = time;
    DrawMark();
}

int ReadingsTimeView::PointsDrawn(int line) const {
    // This is the point count after thinning, not the number of readings.
    return static_cast<int>(lines_[static_cast<std::size_t>(line)]->count());
}

void ReadingsTimeView::Zoom(double factor, std::optional<std::int64_t> about) {
    if (!whole_ || !shown_) return;
    // Keys zoom about the middle of the shown range and report at once; the wheel passes the time
    // under the pointer, and its report waits for the timer.
    const std::int64_t centre = about.value_or(shown_->from + shown_->Span() / 2);
    Show(ZoomRange(*shown_, *whole_, factor, centre), !about);
}

void ReadingsTimeView::Pan(double share) {
    if (whole_ && shown_) Show(PanRange(*shown_, *whole_, share), true);
}

void ReadingsTimeView::Show(TimeRange range, bool now) {
    // An unchanged range neither redraws nor reports.
    if (range == shown_) return;
    shown_ = range;
    Redraw();
    if (now) {
        // A pending deferred report is dropped, because Tell reports the current range right away.
        tell_->stop();
        Tell();
    } else {
        tell_->start();
    }
}

void ReadingsTimeView::Tell() {
    if (!onRangeChanged || !shown_) return;
    // The whole range is reported as none, which the listener reads as all readings.
    onRangeChanged(shown_ == whole_ ? std::nullopt : shown_);
}

void ReadingsTimeView::Redraw() {
    // There is one bucket per pixel of plot width, and at least 100 before the chart is laid out.
    const int buckets = std::max(100, static_cast<int>(chart_->plotArea().width()));
    for (std::size_t k = 0; k < lines_.size(); ++k) {
        QList<QPointF> points;
        if (shown_) {
            const std::vector<TimePoint> thin =
                ThinMinMax(order_.time, values_[k], *shown_, buckets);
            points.reserve(static_cast<qsizetype>(thin.size()));
            for (const TimePoint& p : thin)
                points.append(QPointF(static_cast<double>(p.time), static_cast<double>(p.value)));
        }
        lines_[k]->replace(points);
    }
    // Every label is removed before the new step's labels are added, so no old labels remain.
    for (const QString& label : timeAxis_->categoriesLabels()) timeAxis_->remove(label);
    if (!shown_) {
        timeAxis_->setRange(0.0, 1.0);
        rangeLabel_->setText(QStringLiteral("No timed readings."));
    } else {
        const TimeRange r = *shown_;
        // a single reading: a minute either side
        const double from = static_cast<double>(r.from) - (r.Span() == 0 ? 60.0 : 0.0);
        const double to = static_cast<double>(r.to) + (r.Span() == 0 ? 60.0 : 0.0);
        timeAxis_->setStartValue(from);
        const std::int64_t step = LabelStep(std::max<std::int64_t>(r.Span(), 1));
        // Labels fall on multiples of step strictly after r.from, up to r.to. For example, from =
        // 100000 with a 3600 s step gives a first label at 100800.
        for (std::int64_t t = FloorTo(r.from, step) + step; t <= r.to; t += step) {
            const std::string text = FormatReadingTime(t);
            // Steps shorter than a day drop the first five characters of the formatted time;
            // longer steps keep the first ten.
            timeAxis_->append(Q(step < 86400 ? text.substr(5) : text.substr(0, 10)),
                              static_cast<double>(t));
        }
        timeAxis_->setRange(from, to);
        // SpanIn gives the index range of the readings inside r, so last - first is how many
        // readings fall in it.
        const auto [first, last] = SpanIn(order_.time, r);
        rangeLabel_->setText(
            QStringLiteral("From %1 to %2: %3")
                .arg(Q(FormatReadingTime(r.from)), Q(FormatReadingTime(r.to)),
                     Q(CountText(static_cast<double>(last - first), "reading", "readings"))));
    }
    DrawBands();
    DrawMark();
}

void ReadingsTimeView::DrawBands() {
    for (std::size_t b = 0; b < bands_.size(); ++b) {
        const ZoneLimit& l = zone_[kBands[b]];
        QList<QPointF> upper, lower;
        // A band is drawn when its property has at least one limit. A missing side takes the axis
        // edge, so the band reaches the plot border.
        if (shown_ && (l.low || l.high)) {
            // The bands span the time axis's current ends, so they must be drawn after Redraw sets
            // that axis.
            const double from = timeAxis_->min(), to = timeAxis_->max();
            const Quantity q = ZoneQuantity(kBands[b]);
            const double lo = l.low ? ToShown(q, units_, *l.low) : valueAxes_[b]->min();
            const double hi = l.high ? ToShown(q, units_, *l.high) : valueAxes_[b]->max();
            upper = {QPointF(from, hi), QPointF(to, hi)};
            lower = {QPointF(from, lo), QPointF(to, lo)};
        }
        bands_[b]->upperSeries()->replace(upper);
        bands_[b]->lowerSeries()->replace(lower);
        bands_[b]->setVisible(!upper.isEmpty());
    }
}

void ReadingsTimeView::DrawMark() {
    QList<QPointF> points;
    // The mark is drawn only inside the shown range, but the label below still names a marked time
    // that lies outside it.
    if (marked_ && shown_ && *marked_ >= shown_->from && *marked_ <= shown_->to) {
        const auto t = static_cast<double>(*marked_);
        points = {QPointF(t, valueAxes_[0]->min()), QPointF(t, valueAxes_[0]->max())};
    }
    mark_->replace(points);
    markLabel_->setText(marked_ ? QStringLiteral("Reading on the chart: ") +
                                      Q(FormatReadingTime(*marked_))
                                : QString());
}

std::int64_t ReadingsTimeView::TimeAtX(double viewX) const {
    const QRectF area = chart_->plotArea();
    if (!shown_ || area.width() <= 0.0) return 0;
    // The share is clamped to the plot area. For example, a share of 0.25 of a 3600 s range
    // starting at 0 gives time 900.
    const double share = std::clamp((viewX - area.left()) / area.width(), 0.0, 1.0);
    return shown_->from +
           static_cast<std::int64_t>(std::llround(share * static_cast<double>(shown_->Span())));
}

bool ReadingsTimeView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Plus:
            // Equal is accepted as well, so plus works without Shift on keyboards where it shares
            // a key with equals.
            case Qt::Key_Equal:
                Zoom(kZoomStep, std::nullopt);
                return true;
            case Qt::Key_Minus:
                Zoom(1.0 / kZoomStep, std::nullopt);
                return true;
            case Qt::Key_Left:
                Pan(-kPanStep);
                return true;
            case Qt::Key_Right:
                Pan(kPanStep);
                return true;
            case Qt::Key_Home:
                ShowAll();
                return true;
            default:
                break;
        }
    }
    if (watched == view_->viewport()) {
        switch (event->type()) {
            case QEvent::Wheel: {
                const auto* wheel = static_cast<QWheelEvent*>(event);
                const int delta = wheel->angleDelta().y();
                if (delta != 0)
                    Zoom(delta > 0 ? kZoomStep : 1.0 / kZoomStep,
                         TimeAtX(view_->mapToScene(wheel->position().toPoint()).x()));
                // The wheel is consumed even with a zero delta, so it never scrolls the view.
                return true;
            }
            case QEvent::MouseButtonPress: {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() != Qt::LeftButton || !shown_) break;
                // The drag starts from the range shown at the press, so each move pans from there,
                // not from the last move.
                dragX_ = mouse->position().toPoint().x();
                dragFrom_ = *shown_;
                view_->setFocus(Qt::MouseFocusReason);
                return true;
            }
            case QEvent::MouseMove: {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                const double width = chart_->plotArea().width();
                // A move without a left-button press passes on to the view.
                if (!dragX_ || !whole_ || width <= 0.0) break;
                // The share is positive when dragging left, which moves the shown time later, as
                // if dragging the chart itself.
                const double share = (*dragX_ - mouse->position().x()) / width;
                Show(PanRange(dragFrom_, *whole_, share), false);
                return true;
            }
            case QEvent::MouseButtonRelease:
                if (!dragX_) break;
                dragX_.reset();
                // A report still waiting from the drag is sent at once when the button is
                // released.
                if (tell_->isActive()) {
                    tell_->stop();
                    Tell();
                }
                return true;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
