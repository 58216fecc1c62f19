/*
 * Shows the statistics of imported readings and how much of them lies inside, below and above a
 * target zone. SetReadings stores the pointer and calls ShowStatistics, which fills the summary,
 * the table and the design values, then ends in ShowZoneCounts. The zone changes in three ways:
 * ApplyZone reads the typed fields, SetZone takes given limits, and TakeTarget takes a design zone
 * chosen in the combo box. Each one stores zone_ and then recomputes either everything, when the
 * leaf offset changed (the summary depends on it), or only the counts. ownTexts_ keeps the own
 * fields' texts while a design zone fills them, and SetUnits converts those texts into the new
 * units.
 */
#include "ui/readings_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "core/number_format.h"
#include "core/reading_time.h"
#include "ui/error_reporter.h"
#include "ui/field_input.h"
#include "ui/report_buttons.h"
#include "ui/save_file.h"
#include "ui/zone_field_units.h"

namespace {

// Builds the QString from the view's data and size, so the view needs no terminating null.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Leaf temperatures further from the air than this are no leaf in that air.
constexpr float kLeafOffsetLimit = 20.0f;

}  // namespace

// Installed on every limit field and on the leaf offset field. Keys classified as Refuse are
// swallowed by returning true, and every other key goes on to QDialog.
bool ReadingsWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter goes on to the dialog's default button, "Apply Zone".
    if (event->type() == QEvent::KeyPress &&
        ClassifyFieldKey(static_cast<QKeyEvent&>(*event)) == FieldKey::Refuse)
        return true;
    return QDialog::eventFilter(watched, event);
}

// The limit fields are disabled while a design zone is the target, so focus then goes to the combo
// box instead.
void ReadingsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    (limitFields_[0][0]->isEnabled() ? static_cast<QWidget*>(limitFields_[0][0]) : targetBox_)
        ->setFocus();
}

ReadingsWindow::ReadingsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ReadingsWindow"));
    setWindowTitle(QStringLiteral("Readings"));
    auto* layout = new QVBoxLayout(this);

    summaryLabel_ = new QLabel(QStringLiteral("No readings imported."), this);
    summaryLabel_->setObjectName(QStringLiteral("Label_readingsSummary"));
    summaryLabel_->setWordWrap(true);
    summaryLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(summaryLabel_);

    // One row per reading property and four columns, matching the four cells ShowStatistics writes
    // for each row.
    statistics_ = new QTableWidget(kReadingPropertyCount, 4, this);
    statistics_->setObjectName(QStringLiteral("Grid_readingsStatistics"));
    statistics_->setAccessibleName(QStringLiteral("Statistics of the readings"));
    statistics_->setHorizontalHeaderLabels({QStringLiteral("Unit"), QStringLiteral("Minimum"),
                                            QStringLiteral("Mean"), QStringLiteral("Maximum")});
    QStringList names;
    for (int k = 0; k < kReadingPropertyCount; ++k)
        names << Q(ReadingPropertyName(static_cast<ReadingProperty>(k)));
    statistics_->setVerticalHeaderLabels(names);
    statistics_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Arrow keys move inside the table; Tab and Shift+Tab move on to the other controls.
    statistics_->setTabKeyNavigation(false);
    statistics_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    statistics_->setMinimumHeight(240);
    layout->addWidget(statistics_);

    auto* zone = new QGroupBox(QStringLiteral("Target zone"), this);
    zone->setObjectName(QStringLiteral("Group_zone"));
    auto* grid = new QGridLayout(zone);
    const char* heads[] = {"Lowest", "Highest", "Below", "Above"};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(new QLabel(QString::fromLatin1(heads[c]), zone), 0, c + 1);
    // Row 0 holds the headings and row k+1 holds zone property k: caption in column 0, lowest and
    // highest fields in columns 1 and 2, below and above counts in columns 3 and 4.
    for (int k = 0; k < kZonePropertyCount; ++k) {
        const QString name = Q(ZonePropertyName(static_cast<ZoneProperty>(k)));
        auto* caption = new QLabel(zone);
        zoneCaptions_[static_cast<std::size_t>(k)] = caption;
        grid->addWidget(caption, k + 1, 0);
        for (int side = 0; side < 2; ++side) {
            auto* f = new QLineEdit(zone);
            f->setObjectName(QStringLiteral("Edit_zone%1%2").arg(name, side == 0 ? "Low" : "High"));
            f->setAccessibleName(
                QStringLiteral("Zone %1 %2").arg(name, side == 0 ? "lowest" : "highest"));
            f->setPlaceholderText(QStringLiteral("none"));
            f->setMaximumWidth(110);
            limitFields_[k][side] = f;
            f->installEventFilter(this);
            grid->addWidget(f, k + 1, side + 1);
            // The caption's mnemonic focuses the lowest field of its row.
            if (side == 0) caption->setBuddy(f);
            auto* out = new QLabel(zone);
            out->setObjectName(
                QStringLiteral("Label_zone%1%2").arg(name, side == 0 ? "Below" : "Above"));
            out->setMinimumWidth(90);
            outsideLabels_[k][side] = out;
            grid->addWidget(out, k + 1, side + 3);
        }
    }
    auto* leafCaption = new QLabel(zone);
    leafCaption_ = leafCaption;
    // Leaf offset row, below the property rows; the field starts at 0.
    leafOffsetField_ = new QLineEdit(QStringLiteral("0"), zone);
    leafOffsetField_->setObjectName(QStringLiteral("Edit_leafOffset"));
    leafOffsetField_->installEventFilter(this);
    leafOffsetField_->setAccessibleName(QStringLiteral("Leaf offset"));
    leafOffsetField_->setToolTip(
        QStringLiteral("Leaf temperature minus air temperature, for VPD."));
    leafCaption->setBuddy(leafOffsetField_);
    grid->addWidget(leafCaption, kZonePropertyCount + 1, 0);
    grid->addWidget(leafOffsetField_, kZonePropertyCount + 1, 1);
    auto* apply = new QPushButton(QStringLiteral("Apply Zone"), zone);
    apply->setObjectName(QStringLiteral("Btn_zoneApply"));
    // Default button, so the Enter that eventFilter lets through triggers ApplyZone.
    apply->setDefault(true);
    apply->setAutoDefault(true);
    grid->addWidget(apply, kZonePropertyCount + 1, 3, 1, 2);
    insideLabel_ = new QLabel(zone);
    insideLabel_->setObjectName(QStringLiteral("Label_zoneInside"));
    grid->addWidget(insideLabel_, kZonePropertyCount + 2, 0, 1, 5);
    layout->addWidget(zone);
    auto* targetRow = new QHBoxLayout;
    auto* targetCaption = new QLabel(QStringLiteral("&Target:"), this);
    targetBox_ = new QComboBox(this);
    targetBox_->setObjectName(QStringLiteral("Combo_zoneTarget"));
    targetBox_->setAccessibleName(QStringLiteral("Target zone"));
    targetBox_->addItem(QStringLiteral("Own limits"));
    targetCaption->setBuddy(targetBox_);
    targetRow->addWidget(targetCaption);
    targetRow->addWidget(targetBox_, 1);
    // The target row goes directly above the zone group box.
    layout->insertLayout(layout->indexOf(zone), targetRow);
    // between the table and the zone's first field, as it stands
    QWidget::setTabOrder(statistics_, targetBox_);
    QWidget::setTabOrder(targetBox_, limitFields_[0][0]);
    // activated fires only on a choice made by the user, so the index changes made in code by
    // DesignZonesChanged and TakeTarget do not come back here.
    connect(targetBox_, &QComboBox::activated, this, [this] { TargetChosen(); });
    connect(apply, &QPushButton::clicked, this, [this] { ApplyZone(); });

    designLabel_ = new QLabel(this);
    designLabel_->setObjectName(QStringLiteral("Label_design"));
    designLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(designLabel_);

    layout->addLayout(ReportButtons(
        *this, [this] { CopyStatistics(); }, [this] { SaveStatistics(); }));
    chooseSavePath = [this] {
        return ChooseCsvPath(*this, QStringLiteral("readings-statistics.csv"));
    };
    resize(600, 640);
    // Captions are first set in SI. SetReadings(nullptr) then shows the empty state and disables
    // the buttons.
    ShowUnitCaptions();
    SetReadings(nullptr, 0);
    // Laid out now, so every caption has its width before the window is first shown.
    layout->activate();
}

void ReadingsWindow::SetReadings(const Readings* r, std::int64_t skipped) {
    // Empty readings count as none.
    readings_ = r && !r->empty() ? r : nullptr;
    skipped_ = skipped;
    ShowStatistics();
}

void ReadingsWindow::ShowStatistics() {
    // Every push button except one named Btn_close is enabled only while there are readings,
    // including Apply Zone and the report buttons.
    for (QWidget* w : findChildren<QPushButton*>())
        if (w->objectName() != QStringLiteral("Btn_close")) w->setEnabled(readings_ != nullptr);
    if (!readings_) {
        summaryLabel_->setText(QStringLiteral("No readings imported."));
        statistics_->clearContents();
        insideLabel_->clear();
        designLabel_->clear();
        for (auto& pair : outsideLabels_)
            for (QLabel* l : pair) l->clear();
        return;
    }
    const Readings& r = *readings_;
    // The summary uses the zone's leaf offset, which is why a changed offset calls for this whole
    // method rather than only ShowZoneCounts.
    summary_ = Summarise(r, zone_.leafOffset);
    // Design values are computed only for readings from a weather file; for other sources the list
    // is empty and the label is hidden.
    design_ = r.source == ReadingsSource::Weather ? DesignValues(r) : std::vector<DesignValue>{};
    const QString text = Q(ReadingsSummaryText(r, summary_, skipped_));
    summaryLabel_->setText(text);
    for (int k = 0; k < kReadingPropertyCount; ++k) {
        const auto p = static_cast<ReadingProperty>(k);
        const MinMeanMax& m = summary_[p];
        const QString cells[] = {
            Q(ReadingPropertyUnit(p, units_)), Q(FormatReadingValue(p, m.min, units_)),
            Q(FormatReadingValue(p, m.mean, units_)), Q(FormatReadingValue(p, m.max, units_))};
        // New items replace the old ones on every call.
        for (int c = 0; c < 4; ++c) statistics_->setItem(k, c, new QTableWidgetItem(cells[c]));
    }
    QString design;
    for (const DesignValue& d : design_)
        design += Q(DesignValueText(d, units_)) + QStringLiteral("\n");
    designLabel_->setText(design.trimmed());
    designLabel_->setVisible(!design.isEmpty());
    ShowZoneCounts();
}

void ReadingsWindow::ShowZoneCounts() {
    if (!readings_) return;
    const Readings& r = *readings_;
    // Counts are per zone property and side, and are shown as amounts in the readings' own unit
    // (hours or readings).
    counts_ = CountZone(r, zone_);
    const auto amount = [&r](double n) {
        return Q(FormatAmount(r, n)) + QStringLiteral(" ") + Q(AmountUnit(r, n));
    };
    for (int k = 0; k < kZonePropertyCount; ++k)
        for (int side = 0; side < 2; ++side) {
            const double n = side == 0 ? counts_.below[static_cast<std::size_t>(k)]
                                       : counts_.above[static_cast<std::size_t>(k)];
            outsideLabels_[k][side]->setText(amount(n));
        }
    const double total = r.TotalAmount();
    // A zero total gives 0 % rather than dividing by zero. For example, 2190 inside out of 8760
    // gives 25 %.
    const double share = total > 0.0 ? 100.0 * counts_.inside / total : 0.0;
    insideLabel_->setText(
        QStringLiteral("Inside the zone: %1 of %2 (%3 %)")
            .arg(amount(counts_.inside), amount(total), Q(FormatFloat("##0.#", share))));
}

// A design zone's limits are read-only in the fields, so nothing is parsed and the call counts as
// a success.
bool ReadingsWindow::ApplyZone() {
    if (!TargetName().isEmpty()) return true;  // a design zone's limits are not typed here
    ZoneLimits z;
    for (int k = 0; k < kZonePropertyCount; ++k) {
        std::array<std::optional<float>, 2> v;
        for (int side = 0; side < 2; ++side) {
            const QString text = limitFields_[k][side]->text().trimmed();
            // An empty field means no limit on that side.
            if (text.isEmpty()) continue;
            v[side] = ReadZoneValue(this, limitFields_[k][side],
                                    ZoneQuantity(static_cast<ZoneProperty>(k)), units_, text);
            // On a bad text the method stops before zone_ is touched, since z is local.
            if (!v[side]) {
                limitFields_[k][side]->setFocus();
                return false;
            }
        }
        // A lowest limit above the highest, such as 25 and 20, is refused and focus goes to the
        // lowest field.
        if (v[0] && v[1] && *v[0] > *v[1]) {
            ShowErrorBox(this, QStringLiteral("The lowest %1 lies above the highest.")
                                   .arg(Q(ZonePropertyName(static_cast<ZoneProperty>(k)))));
            limitFields_[k][0]->setFocus();
            return false;
        }
        z.limit[static_cast<std::size_t>(k)] = {v[0], v[1]};
    }
    const QString offsetText = leafOffsetField_->text().trimmed();
    // With an empty field, z keeps the leaf offset of a fresh ZoneLimits.
    if (!offsetText.isEmpty()) {
        const auto offset = ReadZoneValue(this, leafOffsetField_, Quantity::TemperatureDifference,
                                          units_, offsetText);
        if (!offset) {
            leafOffsetField_->setFocus();
            return false;
        }
        // Offsets beyond plus or minus kLeafOffsetLimit, such as 25 or -21, are refused.
        if (*offset > kLeafOffsetLimit || *offset < -kLeafOffsetLimit) {
            ShowErrorBox(this, LeafOffsetRangeText(units_, kLeafOffsetLimit));
            leafOffsetField_->setFocus();
            return false;
        }
        z.leafOffset = *offset;
    }
    // Compared before zone_ is replaced, to choose between a full recompute and counts only.
    const bool offsetChanged = z.leafOffset != zone_.leafOffset;
    zone_ = z;
    if (offsetChanged)
        ShowStatistics();
    else
        ShowZoneCounts();
    if (onZoneChanged) onZoneChanged();
    return true;
}

// Writes each limit into its fields in the current units and stores the zone. Unlike ApplyZone and
// TakeTarget, it does not call onZoneChanged.
void ReadingsWindow::SetZone(const ZoneLimits& z) {
    for (std::size_t k = 0; k < z.limit.size(); ++k) {
        const Quantity q = ZoneQuantity(static_cast<ZoneProperty>(k));
        ShowZoneValue(limitFields_[k][0], q, units_, z.limit[k].low);
        ShowZoneValue(limitFields_[k][1], q, units_, z.limit[k].high);
    }
    ShowZoneValue(leafOffsetField_, Quantity::TemperatureDifference, units_, z.leafOffset);
    zone_ = z;
    ShowStatistics();
}

// Empty without readings. Copy joins the rows with tabs and Save joins them with commas.
ReportRows ReadingsWindow::Rows() const {
    if (!readings_) return {};
    return ReadingsReportRows({*readings_, skipped_, summary_, zone_, counts_, design_, units_});
}

void ReadingsWindow::CopyStatistics() {
    if (!readings_) return;
    QApplication::clipboard()->setText(QString::fromStdString(JoinReportRows(Rows(), '\t')));
}

void ReadingsWindow::SaveStatistics() {
    if (!readings_) return;
    const QString path = chooseSavePath ? chooseSavePath() : QString();
    // An empty path means the choice was cancelled, so nothing is written.
    if (path.isEmpty()) return;
    SaveFileOrReport(this, path, QByteArray::fromStdString(JoinReportRows(Rows(), ',')));
}

QString ReadingsWindow::TargetName() const {
    // Index 0 is "Own limits", which gives the empty name.
    return targetBox_->currentIndex() > 0 ? targetBox_->currentText() : QString();
}

// Rebuilds the items after "Own limits" and keeps the chosen zone by exact name. Signals are
// blocked while the list is rebuilt.
void ReadingsWindow::DesignZonesChanged() {
    const QString chosen = TargetName();
    const std::vector<DesignZone> zones = designZones ? designZones() : std::vector<DesignZone>{};
    targetBox_->blockSignals(true);
    while (targetBox_->count() > 1) targetBox_->removeItem(1);
    for (const DesignZone& z : zones) targetBox_->addItem(QString::fromStdString(z.name));
    // A name that is gone gives -1 from findText, and std::max turns it into 0. TakeTarget then
    // finds no zone and goes back to the own limits.
    const int at = chosen.isEmpty() ? 0 : targetBox_->findText(chosen, Qt::MatchExactly);
    targetBox_->setCurrentIndex(std::max(at, 0));
    targetBox_->blockSignals(false);
    if (!chosen.isEmpty()) TakeTarget();
}

// Enabled fields mean the own limits were shown, so their texts are saved only when the target
// leaves them.
void ReadingsWindow::TargetChosen() {
    const bool own = targetBox_->currentIndex() <= 0;
    const bool wasOwn = limitFields_[0][0]->isEnabled();
    if (!own && wasOwn) {
        ownTexts_.clear();
        // The order of the saved texts is each property's lowest then highest, then the leaf
        // offset. TakeTarget and SetUnits rely on this order.
        for (const auto& pair : limitFields_)
            for (QLineEdit* f : pair) ownTexts_ << f->text();
        ownTexts_ << leafOffsetField_->text();
    }
    TakeTarget();
}

void ReadingsWindow::TakeTarget() {
    const QString chosen = TargetName();
    const std::vector<DesignZone> zones = designZones ? designZones() : std::vector<DesignZone>{};
    const auto found = std::find_if(zones.begin(), zones.end(), [&](const DesignZone& z) {
        return QString::fromStdString(z.name) == chosen;
    });
    // Falls back to the own limits when nothing is chosen or the chosen name is not among the
    // zones.
    const bool own = chosen.isEmpty() || found == zones.end();
    if (own) targetBox_->setCurrentIndex(0);
    QStringList texts;
    if (!own) {
        for (std::size_t k = 0; k < found->limits.limit.size(); ++k) {
            const ZoneLimit& l = found->limits.limit[k];
            for (const std::optional<float>& v : {l.low, l.high})
                texts << ZoneValueText(ZoneQuantity(static_cast<ZoneProperty>(k)), units_, v);
        }
        texts << ZoneValueText(Quantity::TemperatureDifference, units_, found->limits.leafOffset);
    } else if (!limitFields_[0][0]->isEnabled()) {
        texts = ownTexts_;  // back to the window's own limits as they were
    }
    int i = 0;
    for (const auto& pair : limitFields_)
        for (QLineEdit* f : pair) {
            // The same order as ownTexts_: i runs over lowest and highest of each property, and
            // the leaf offset comes last.
            if (i < texts.size()) f->setText(texts[i]);
            f->setEnabled(own);
            ++i;
        }
    if (i < texts.size()) leafOffsetField_->setText(texts[i]);
    leafOffsetField_->setEnabled(own);
    if (own) {
        // The restored own texts are parsed again so that zone_ follows them.
        if (!texts.isEmpty()) ApplyZone();
        return;
    }
    // The design zone's limits are taken as they are, without parsing the fields.
    const bool offsetChanged = found->limits.leafOffset != zone_.leafOffset;
    zone_ = found->limits;
    if (offsetChanged)
        ShowStatistics();
    else
        ShowZoneCounts();
    if (onZoneChanged) onZoneChanged();
}

void ReadingsWindow::ShowUnitCaptions() {
    for (int k = 0; k < kZonePropertyCount; ++k)
        zoneCaptions_[static_cast<std::size_t>(k)]->setText(
            ZoneCaption(static_cast<ZoneProperty>(k), units_));
    leafCaption_->setText(LeafOffsetCaption(units_));
}

void ReadingsWindow::SetUnits(UnitSystem u) {
    // The same units change nothing.
    if (u == units_) return;
    const UnitSystem from = units_;
    // the own limits kept while a design zone is shown, in the new units
    for (int i = 0; i < ownTexts_.size(); ++i) {
        // Entries before 2 * kZonePropertyCount are limits of property i / 2, so i = 5 is property
        // 2's highest. The last entry is the leaf offset.
        const Quantity q = i < 2 * kZonePropertyCount
                               ? ZoneQuantity(static_cast<ZoneProperty>(i / 2))
                               : Quantity::TemperatureDifference;
        ownTexts_[i] = ZoneTextInUnits(ownTexts_[i], q, from, u);
    }
    units_ = u;
    ShowUnitCaptions();
    const QString target = TargetName();
    if (target.isEmpty()) {
        // Shows zone_ again in the new units, dropping limits that were typed but not applied.
        SetZone(zone_);  // the same zone, shown again
    } else {
        // TakeTarget rewrites the fields from the design zone in the new units. ShowStatistics is
        // still needed because TakeTarget may only update the counts, leaving the table in the old
        // units.
        TakeTarget();
        ShowStatistics();
    }
}
