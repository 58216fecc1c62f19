#include "ui/vpd_sheet.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/property_info.h"
#include "ui/error_reporter.h"
#include "ui/field_input.h"
#include "ui/state_fields.h"

using namespace sheet_layout;

VpdSheet::VpdSheet(SheetHost& host, QWidget* page) : host_(host) {
    PlaceRowCaptions(page);
    PlaceHeading(page, "Label50", QStringLiteral("Air"), 0);
    PlaceHeading(page, "Label51", QStringLiteral("Leaf"), 1);
    PlaceHeading(page, "Label65", QStringLiteral("VPD"), 2);
    air_ = PlaceColumn(page, "Edit_v", "1", 0);
    leaf_ = PlaceColumn(page, "Edit_v", "2", 1);
    Edit_vvpd = PlaceField(page, QStringLiteral("Edit_vvpd"), 2, 0);
    Btn_vpd = PlaceButton(page, "Btn_vpd", QStringLiteral("Draw"), 2, RowTop(1) + 2);
    leaf_[static_cast<int>(Property::RH)]->setText(QStringLiteral("100"));

    InputConvention& input = host_.Input();
    for (int i = 0; i < kPropertyCount; ++i)
        BindStateField(host_, air_[i], static_cast<Property>(i));
    input.Bind(
        leaf_[0], [this] { ShowStateHint(host_, Property::Tdb); },
        [this] { return Edit_vtdb2Exit(); });
    input.SetDescription(leaf_[0], [this] {
        return HintDescription(EntryHint(Property::Tdb, host_.State()),
                               QString::fromUtf8(InfoOf(Property::Tdb).unit));
    });
    for (int i = 1; i < kPropertyCount; ++i) input.BindResultField(leaf_[i]);
    input.BindResultField(Edit_vvpd);
    QObject::connect(Btn_vpd, &QPushButton::clicked, &context_, [this] { Btn_vpdClick(); });

    std::vector<QWidget*> order = Widgets(air_);
    order.insert(order.end(), {leaf_[0], Btn_vpd, Edit_vvpd});
    const std::vector<QWidget*> rest = Widgets(leaf_, 1);
    order.insert(order.end(), rest.begin(), rest.end());
    input.SetEnterOrder(order, Edit_vvpd);
}

bool VpdSheet::RefreshFields() {
    Cal_VPD();
    WriteStateFields(air_, host_.State());
    return true;
}

void VpdSheet::OnActivated() {
    // The refresh just ran the same calculation and reported a bad leaf text.
    Cal_VPD(false);
}

OverlayTexts VpdSheet::ChartPoints() const {
    return {{},
            {},
            leaf_[0]->text().toStdString(),
            leaf_[static_cast<int>(Property::AH)]->text().toStdString()};
}

Outcome VpdSheet::Edit_vtdb2Exit() {
    const LeafUpdate u = LeafTdbEntered(host_.State(), leaf_[0]->text().toStdString());
    if (!ReportOutcome(host_.BoxParent(), u)) return u.outcome;
    // The typed temperature stays as typed; the RH field always reads "100".
    for (int i = static_cast<int>(Property::Twb); i < kPropertyCount; ++i)
        leaf_[i]->setText(QString::fromStdString(u.leaf[i]));
    Edit_vvpd->setText(QString::fromStdString(u.vpd));
    return u.outcome;
}

void VpdSheet::Cal_VPD(bool report) {
    const LeafUpdate u = CalVPD(host_.State(), leaf_[0]->text().toStdString());
    if (!u.accepted()) {
        if (report) ReportOutcome(host_.BoxParent(), u);
        return;
    }
    host_.SetMessage(3, {});
    Edit_vvpd->setText(QString::fromStdString(u.vpd));
}

void VpdSheet::Btn_vpdClick() {
    if (leaf_[0]->text().isEmpty()) {
        ShowErrorBox(host_.BoxParent(), QStringLiteral("Please input Leaf state!!"));
        return;
    }
    host_.DrawChart(Overlay::Vpd);
}
