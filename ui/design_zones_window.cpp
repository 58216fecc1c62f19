/*
 * Edits the design zones of a points document. DesignZonesWindow lists the session's zones,
 * rebuilds the list whenever the session emits Changed, and opens DesignZoneDialog for Add and
 * Edit. The dialog parses its fields into a zone and hands it to a callback, which runs the add or
 * replace through the session's TryChange; an error text from it keeps the dialog open. Remove
 * goes through Change directly. ZoneLimitsText puts a zone's limits on one line for the list, in
 * the same order the dialog shows its rows.
 */
#include "ui/design_zones_window.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "core/number_format.h"
#include "core/readings_report.h"
#include "ui/error_reporter.h"
#include "ui/field_input.h"
#include "ui/points_session.h"

namespace {

// Takes the view's size explicitly, so the view need not end in a null character.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The order the limits are shown in: temperature, then the humidities, then the energy and
// the deficit.
constexpr std::array<ZoneProperty, kZonePropertyCount> kShownOrder{
    ZoneProperty::Tdb, ZoneProperty::RH, ZoneProperty::AH, ZoneProperty::H, ZoneProperty::VPD};

QString Shown(float v) {
    return Q(FormatShortest(v));
}

// A solid 16 by 16 icon; QColor::fromRgb ignores the alpha byte, so 0x2E8B57 gives an opaque
// green.
QIcon Swatch(std::uint32_t rgb) {
    QPixmap p(16, 16);
    p.fill(QColor::fromRgb(static_cast<QRgb>(rgb)));
    return QIcon(p);
}

}  // namespace

// Properties with neither limit are left out, and a zone with none at all reads "no limits". For
// example, a zone with only a high AH limit gives the single part "AH up to" followed by the value
// and unit.
QString ZoneLimitsText(const ZoneLimits& z) {
    QStringList parts;
    for (ZoneProperty p : kShownOrder) {
        const ZoneLimit& l = z[p];
        if (!l.low && !l.high) continue;
        const QString name = Q(ZonePropertyName(p));
        const QString unit = Q(LimitRangeOf(p).unit);
        QString part;
        if (l.low && l.high)
            part = QStringLiteral("%1 %2 .. %3 %4").arg(name, Shown(*l.low), Shown(*l.high), unit);
        else if (l.low)
            part = QStringLiteral("%1 from %2 %3").arg(name, Shown(*l.low), unit);
        else
            part = QStringLiteral("%1 up to %2 %3").arg(name, Shown(*l.high), unit);
        // The leaf offset is added only to the VPD part, and only when VPD has a limit and the
        // offset is not zero.
        if (p == ZoneProperty::VPD && z.leafOffset != 0.0f)
            part += QStringLiteral(" (leaf offset %1 K)").arg(Shown(z.leafOffset));
        parts << part;
    }
    return parts.isEmpty() ? QStringLiteral("no limits") : parts.join(QStringLiteral(", "));
}

DesignZoneDialog::DesignZoneDialog(const QString& title, const DesignZone& zone, Apply apply,
                                   QWidget* parent)
    : QDialog(parent), apply_(std::move(apply)) {
    setObjectName(QStringLiteral("DesignZoneDialog"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    nameField_ = new QLineEdit(QString::fromStdString(zone.name), this);
    nameField_->setObjectName(QStringLiteral("Edit_zoneName"));
    nameField_->setAccessibleName(QStringLiteral("Name"));
    colourBox_ = new QComboBox(this);
    colourBox_->setObjectName(QStringLiteral("Combo_zoneColour"));
    colourBox_->setAccessibleName(QStringLiteral("Colour"));
    for (const ZoneColourChoice& c : kZoneColours)
        colourBox_->addItem(Swatch(c.rgb), QString::fromLatin1(c.name), c.rgb);
    // A colour that is not among kZoneColours, such as one read from a file, gets an item of its
    // own named by ColourText, so findData below finds it and "OK" keeps the colour.
    if (colourBox_->findData(zone.colour) < 0)
        colourBox_->addItem(Swatch(zone.colour), Q(ColourText(zone.colour)), zone.colour);
    colourBox_->setCurrentIndex(colourBox_->findData(zone.colour));
    form->addRow(QStringLiteral("&Name:"), nameField_);
    form->addRow(QStringLiteral("Colo&ur:"), colourBox_);
    layout->addLayout(form);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Lowest"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Highest"), this), 0, 2);
    // Widgets are collected in the order they are made, and the tab order is chained from this
    // list at the end.
    std::vector<QWidget*> order{nameField_, colourBox_};
    int row = 1;
    for (ZoneProperty p : kShownOrder) {
        const QString name = Q(ZonePropertyName(p));
        auto* caption =
            new QLabel(QStringLiteral("&%1 (%2)").arg(name, Q(LimitRangeOf(p).unit)), this);
        grid->addWidget(caption, row, 0);
        const ZoneLimit& l = zone.limits[p];
        for (int side = 0; side < 2; ++side) {
            auto* f = new QLineEdit(this);
            // Object names join the property name and the side, for example "Edit_zoneTdbLow".
            f->setObjectName(QStringLiteral("Edit_zone%1%2").arg(name, side == 0 ? "Low" : "High"));
            f->setAccessibleName(
                QStringLiteral("%1 %2").arg(side == 0 ? "Lowest" : "Highest", name));
            f->setPlaceholderText(QStringLiteral("none"));
            const std::optional<float>& v = side == 0 ? l.low : l.high;
            if (v) f->setText(Shown(*v));
            f->installEventFilter(this);
            // The fields are indexed by the property's enum value rather than by row, so OkClick
            // can walk kShownOrder and find each one.
            limitFields_[static_cast<std::size_t>(p)][side] = f;
            grid->addWidget(f, row, side + 1);
            order.push_back(f);
            // The caption's mnemonic goes to the lowest field of its row.
            if (side == 0) caption->setBuddy(f);
        }
        ++row;
    }
    auto* leafCaption = new QLabel(QStringLiteral("&Leaf offset (K)"), this);
    // The offset is always shown, including 0, unlike the limits, which stay empty when unset.
    leafOffsetField_ = new QLineEdit(Shown(zone.limits.leafOffset), this);
    leafOffsetField_->setObjectName(QStringLiteral("Edit_leafOffset"));
    leafOffsetField_->setAccessibleName(QStringLiteral("Leaf offset"));
    leafOffsetField_->setToolTip(
        QStringLiteral("Leaf temperature minus air temperature, for VPD."));
    leafOffsetField_->installEventFilter(this);
    leafCaption->setBuddy(leafOffsetField_);
    grid->addWidget(leafCaption, row, 0);
    grid->addWidget(leafOffsetField_, row, 1);
    order.push_back(leafOffsetField_);
    layout->addLayout(grid);
    auto* note = new QLabel(QStringLiteral("Leave a field empty for no limit on that side."), this);
    layout->addWidget(note);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("Btn_ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Btn_cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OkClick(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    for (QAbstractButton* b : buttons->buttons()) order.push_back(b);
    for (std::size_t k = 1; k < order.size(); ++k) QWidget::setTabOrder(order[k - 1], order[k]);
}

void DesignZoneDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The focus is set after the base class has shown the dialog, so it lands on the name field.
    nameField_->setFocus();
    nameField_->selectAll();
}

bool DesignZoneDialog::eventFilter(QObject* watched, QEvent* event) {
    // Enter goes on to the default button, "OK".
    if (event->type() == QEvent::KeyPress &&
        ClassifyFieldKey(static_cast<QKeyEvent&>(*event)) == FieldKey::Refuse)
        return true;
    return QDialog::eventFilter(watched, event);
}

void DesignZoneDialog::OkClick() {
    // Starts from a default zone, so an empty limit field stays without a value and an empty
    // offset keeps the default.
    DesignZone z;
    z.name = nameField_->text().trimmed().toStdString();
    z.colour = colourBox_->currentData().toUInt();
    for (ZoneProperty p : kShownOrder)
        for (int side = 0; side < 2; ++side) {
            QLineEdit* f = limitFields_[static_cast<std::size_t>(p)][side];
            const QString text = f->text().trimmed();
            if (text.isEmpty()) continue;
            // The fields are read row by row, low side before high; the first refused text gets
            // the focus and selection, and nothing is applied.
            const std::optional<float> v = ParseFieldText(this, text);
            if (!v) {
                f->setFocus();
                f->selectAll();
                return;
            }
            (side == 0 ? z.limits[p].low : z.limits[p].high) = *v;
        }
    const QString offset = leafOffsetField_->text().trimmed();
    if (!offset.isEmpty()) {
        const std::optional<float> v = ParseFieldText(this, offset);
        if (!v) {
            leafOffsetField_->setFocus();
            leafOffsetField_->selectAll();
            return;
        }
        z.limits.leafOffset = *v;
    }
    // An empty string from apply_ means the change was made; any other text is shown, and the
    // dialog stays open.
    if (const std::string e = apply_(z); !e.empty()) {
        ShowErrorBox(this, Q(e));
        return;
    }
    accept();
}

DesignZonesWindow::DesignZonesWindow(PointsSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("DesignZonesWindow"));
    setWindowTitle(QStringLiteral("Design Zones"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("&Zones of the points document:"), this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List_designZones"));
    list_->setAccessibleName(QStringLiteral("Design zones"));
    list_->installEventFilter(this);
    caption->setBuddy(list_);
    layout->addWidget(caption);
    layout->addWidget(list_, 1);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* add = button("Btn_addZone", QStringLiteral("&Add..."));
    editButton_ = button("Btn_editZone", QStringLiteral("&Edit..."));
    removeButton_ = button("Btn_removeZone", QStringLiteral("&Remove"));
    buttons->addStretch();
    QPushButton* close = button("Btn_close", QStringLiteral("Close"));
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this] { AddClick(); });
    connect(editButton_, &QPushButton::clicked, this, [this] { EditClick(); });
    connect(removeButton_, &QPushButton::clicked, this, [this] { RemoveClick(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(list_, &QListWidget::itemActivated, this, [this] { EditClick(); });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Edit and Remove are enabled only while a row is selected.
        editButton_->setEnabled(row >= 0);
        removeButton_->setEnabled(row >= 0);
    });
    // Any change to the session's document rebuilds the list, including changes made through this
    // window's own dialogs.
    connect(&session_, &PointsSession::Changed, this, [this] { Refresh(); });
    resize(480, 320);
    Refresh();
}

void DesignZonesWindow::Refresh() {
    // The row is read before clear(), which drops the current row.
    const int row = CurrentRow();
    list_->clear();
    for (const DesignZone& z : session_.Document().zones) {
        const QString name = QString::fromStdString(z.name);
        auto* item = new QListWidgetItem(Swatch(z.colour),
                                         name + QStringLiteral(": ") + ZoneLimitsText(z.limits));
        item->setData(Qt::AccessibleTextRole,
                      name + QStringLiteral(", ") + ZoneLimitsText(z.limits));
        list_->addItem(item);
    }
    // Clamped to the new length: removing the last row selects the new last one, and an empty list
    // has no selection.
    if (list_->count() > 0) list_->setCurrentRow(std::clamp(row, 0, list_->count() - 1));
    editButton_->setEnabled(list_->currentRow() >= 0);
    removeButton_->setEnabled(list_->currentRow() >= 0);
}

bool DesignZonesWindow::eventFilter(QObject* watched, QEvent* event) {
    // Delete removes the selected zone, as in the points window's tables.
    if (watched == list_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        RemoveClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Returns -1 when the list's row falls outside the document's zones, for example when the list has
// not yet been rebuilt after a change.
int DesignZonesWindow::CurrentRow() const {
    const int row = list_->currentRow();
    return row >= 0 && row < static_cast<int>(session_.Document().zones.size()) ? row : -1;
}

QString DesignZonesWindow::UnusedName() const {
    // The first "Zone n" from n = 1 whose name FindZone does not find; with "Zone 1" and "Zone 3"
    // present, it gives "Zone 2".
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Zone %1").arg(n);
        if (FindZone(session_.Document(), name.toStdString()) < 0) return name;
    }
}

void DesignZonesWindow::AddClick() {
    DesignZone z;
    z.name = UnusedName().toStdString();
    // Colours cycle by zone count: with 8 zones present, 8 % 8 = 0 gives Green again.
    z.colour = kZoneColours[session_.Document().zones.size() % kZoneColours.size()].rgb;
    DesignZoneDialog dialog(
        QStringLiteral("Add Design Zone"), z,
        [this](const DesignZone& zone) {
            return session_.TryChange([&](PointsDocument& d) { return AddZone(d, zone); });
        },
        this);
    // After "OK", the selection moves to the last row of the list.
    if (dialog.exec() == QDialog::Accepted) list_->setCurrentRow(list_->count() - 1);
}

void DesignZonesWindow::EditClick() {
    const int row = CurrentRow();
    if (row < 0) return;
    DesignZoneDialog dialog(
        QStringLiteral("Edit Design Zone"), session_.Document().zones[row],
        [this, row](const DesignZone& zone) {
            // The row is captured when the dialog opens, and the edited zone replaces the zone at
            // that index.
            return session_.TryChange([&](PointsDocument& d) { return ReplaceZone(d, row, zone); });
        },
        this);
    dialog.exec();
}

void DesignZonesWindow::RemoveClick() {
    const int row = CurrentRow();
    if (row < 0) return;
    // Change, not TryChange: no error text comes back here to be shown.
    session_.Change([row](PointsDocument& d) { return RemoveZone(d, row); });
}
