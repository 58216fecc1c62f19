/*
 * Builds a group box with a grid of lowest and highest fields for each zone property plus a leaf
 * offset field, and converts between those texts and ZoneLimits in SI. Read parses every field in
 * the current units_, Set shows SI values through ShowZoneValue, and SetUnits swaps the captions
 * and shows the values again. The event filter forwards Enter in any field to onEnter.
 */
#include "ui/zone_editor.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "core/number_format.h"
#include "core/readings_report.h"
#include "ui/error_reporter.h"
#include "ui/field_input.h"
#include "ui/zone_field_units.h"

namespace {

// In SI (K); compared with the offset after it has been converted to SI.
constexpr float kLeafOffsetLimit = 20.0f;

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

// Row 0 holds the column headings; zone property k sits in row k + 1 with its caption in column 0,
// lowest in column 1 and highest in column 2. With prefix "A", the Tdb fields are Edit_ATdbLow and
// Edit_ATdbHigh.
ZoneEditor::ZoneEditor(const QString& title, const QString& prefix, QWidget* parent)
    : QGroupBox(title, parent) {
    setObjectName(QStringLiteral("Group_") + prefix);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Lowest"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Highest"), this), 0, 2);
    for (int k = 0; k < kZonePropertyCount; ++k) {
        const QString name = Q(ZonePropertyName(static_cast<ZoneProperty>(k)));
        // Captions are built with units_, which is SI until SetUnits runs.
        auto* caption = new QLabel(ZoneCaption(static_cast<ZoneProperty>(k), units_), this);
        captions_[static_cast<std::size_t>(k)] = caption;
        grid->addWidget(caption, k + 1, 0);
        for (int side = 0; side < 2; ++side) {
            auto* f = new QLineEdit(this);
            f->setObjectName(
                QStringLiteral("Edit_%1%2%3")
                    .arg(prefix, name, side == 0 ? QStringLiteral("Low") : QStringLiteral("High")));
            f->setAccessibleName(
                QStringLiteral("%1 %2 %3")
                    .arg(title, name,
                         side == 0 ? QStringLiteral("lowest") : QStringLiteral("highest")));
            f->setPlaceholderText(QStringLiteral("none"));
            f->setMaximumWidth(90);
            f->installEventFilter(this);
            if (side == 0) caption->setBuddy(f);
            grid->addWidget(f, k + 1, side + 1);
            limits_[static_cast<std::size_t>(k)][static_cast<std::size_t>(side)] = f;
        }
    }
    auto* leafCaption = new QLabel(LeafOffsetCaption(units_), this);
    leafCaption_ = leafCaption;
    // The leaf offset starts at "0", while the limit fields start empty and show "none".
    leafOffset_ = new QLineEdit(QStringLiteral("0"), this);
    leafOffset_->setObjectName(QStringLiteral("Edit_%1LeafOffset").arg(prefix));
    leafOffset_->setAccessibleName(QStringLiteral("%1 leaf offset").arg(title));
    leafOffset_->setMaximumWidth(90);
    leafOffset_->installEventFilter(this);
    leafCaption->setBuddy(leafOffset_);
    grid->addWidget(leafCaption, kZonePropertyCount + 1, 0);
    grid->addWidget(leafOffset_, kZonePropertyCount + 1, 1);
}

// A key FilterDialogFieldKey consumes stops here; every other event goes on to QGroupBox.
bool ZoneEditor::eventFilter(QObject* watched, QEvent* event) {
    if (FilterDialogFieldKey(*event, onEnter)) return true;
    return QGroupBox::eventFilter(watched, event);
}

// Stops at the first bad field, with the focus on it. An empty side is no limit, and the two sides
// are compared only when both are given: lowest 30 with highest 25 is refused and focuses the
// lowest. An empty leaf offset leaves z.leafOffset at its default.
std::optional<ZoneLimits> ZoneEditor::Read() {
    ZoneLimits z;
    for (std::size_t k = 0; k < limits_.size(); ++k) {
        std::array<std::optional<float>, 2> v;
        for (std::size_t side = 0; side < 2; ++side) {
            const QString text = limits_[k][side]->text().trimmed();
            if (text.isEmpty()) continue;
            v[side] = ReadZoneValue(this, limits_[k][side],
                                    ZoneQuantity(static_cast<ZoneProperty>(k)), units_, text);
            if (!v[side]) {
                limits_[k][side]->setFocus();
                return std::nullopt;
            }
        }
        if (v[0] && v[1] && *v[0] > *v[1]) {
            ShowErrorBox(this,
                         QStringLiteral("%1: the lowest %2 lies above the highest.")
                             .arg(title(), Q(ZonePropertyName(static_cast<ZoneProperty>(k)))));
            limits_[k][0]->setFocus();
            return std::nullopt;
        }
        z.limit[k] = {v[0], v[1]};
    }
    const QString offset = leafOffset_->text().trimmed();
    if (!offset.isEmpty()) {
        const auto v =
            ReadZoneValue(this, leafOffset_, Quantity::TemperatureDifference, units_, offset);
        if (!v) {
            leafOffset_->setFocus();
            return std::nullopt;
        }
        // fabs refuses -21 as well as 21; in IP the test runs on the SI difference, so the bound
        // is still 20 K.
        if (std::fabs(*v) > kLeafOffsetLimit) {
            ShowErrorBox(this, LeafOffsetRangeText(units_, kLeafOffsetLimit));
            leafOffset_->setFocus();
            return std::nullopt;
        }
        z.leafOffset = *v;
    }
    return z;
}

// Writing through ShowZoneValue makes each field remember its SI value for ReadZoneValue.
void ZoneEditor::Set(const ZoneLimits& z) {
    for (std::size_t k = 0; k < limits_.size(); ++k) {
        const Quantity q = ZoneQuantity(static_cast<ZoneProperty>(k));
        ShowZoneValue(limits_[k][0], q, units_, z.limit[k].low);
        ShowZoneValue(limits_[k][1], q, units_, z.limit[k].high);
    }
    ShowZoneValue(leafOffset_, Quantity::TemperatureDifference, units_, z.leafOffset);
}

// units_ changes before Set, so the values are shown in the new units.
void ZoneEditor::SetUnits(UnitSystem u, const ZoneLimits& z) {
    units_ = u;
    for (int k = 0; k < kZonePropertyCount; ++k)
        captions_[static_cast<std::size_t>(k)]->setText(
            ZoneCaption(static_cast<ZoneProperty>(k), u));
    leafCaption_->setText(LeafOffsetCaption(u));
    Set(z);
}
