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

namespace {

constexpr float kLeafOffsetLimit = 20.0f;

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The unit of a zone property: that of the reading property of its name.
QString UnitOf(ZoneProperty p) {
    for (int k = 0; k < kReadingPropertyCount; ++k) {
        const auto r = static_cast<ReadingProperty>(k);
        if (ReadingPropertyName(r) == ZonePropertyName(p)) return Q(ReadingPropertyUnit(r));
    }
    return {};
}

QString Text(const std::optional<float>& v) {
    return v ? Q(FormatShortest(*v)) : QString();
}

}  // namespace

ZoneEditor::ZoneEditor(const QString& title, const QString& prefix, QWidget* parent)
    : QGroupBox(title, parent) {
    setObjectName(QStringLiteral("Group_") + prefix);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Lowest"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Highest"), this), 0, 2);
    for (int k = 0; k < kZonePropertyCount; ++k) {
        const QString name = Q(ZonePropertyName(static_cast<ZoneProperty>(k)));
        auto* caption = new QLabel(name + QStringLiteral(" (") +
                                       UnitOf(static_cast<ZoneProperty>(k)) + QStringLiteral(")"),
                                   this);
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
    auto* leafCaption = new QLabel(QStringLiteral("Leaf offset (K)"), this);
    leafOffset_ = new QLineEdit(QStringLiteral("0"), this);
    leafOffset_->setObjectName(QStringLiteral("Edit_%1LeafOffset").arg(prefix));
    leafOffset_->setAccessibleName(QStringLiteral("%1 leaf offset").arg(title));
    leafOffset_->setMaximumWidth(90);
    leafOffset_->installEventFilter(this);
    leafCaption->setBuddy(leafOffset_);
    grid->addWidget(leafCaption, kZonePropertyCount + 1, 0);
    grid->addWidget(leafOffset_, kZonePropertyCount + 1, 1);
}

bool ZoneEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const FieldKey key = ClassifyFieldKey(static_cast<QKeyEvent&>(*event));
        if (key == FieldKey::Refuse) return true;
        if (key == FieldKey::Enter && onEnter) {
            onEnter();
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

std::optional<ZoneLimits> ZoneEditor::Read() {
    ZoneLimits z;
    for (std::size_t k = 0; k < limits_.size(); ++k) {
        std::array<std::optional<float>, 2> v;
        for (std::size_t side = 0; side < 2; ++side) {
            const QString text = limits_[k][side]->text().trimmed();
            if (text.isEmpty()) continue;
            v[side] = ParseFieldText(this, text);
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
        const auto v = ParseFieldText(this, offset);
        if (!v) {
            leafOffset_->setFocus();
            return std::nullopt;
        }
        if (std::fabs(*v) > kLeafOffsetLimit) {
            ShowErrorBox(this, QStringLiteral("The leaf offset lies between -20 and 20 K."));
            leafOffset_->setFocus();
            return std::nullopt;
        }
        z.leafOffset = *v;
    }
    return z;
}

void ZoneEditor::Set(const ZoneLimits& z) {
    for (std::size_t k = 0; k < limits_.size(); ++k) {
        limits_[k][0]->setText(Text(z.limit[k].low));
        limits_[k][1]->setText(Text(z.limit[k].high));
    }
    leafOffset_->setText(Q(FormatShortest(z.leafOffset)));
}
