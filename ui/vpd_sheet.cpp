/*
 * Builds and runs the VPD page: an air column that mirrors the host's current state, a leaf column
 * driven by one typed dry-bulb temperature, and a deficit field. Leaving the leaf Tdb runs
 * Edit_vtdb2Exit, which asks LeafTdbEntered for the rest of the leaf column and the deficit.
 * RefreshFields and OnActivated recompute only the deficit through Cal_VPD, and OnUnitsChanged
 * rewrites the texts in the new units. The calculations read and return SI texts, so each read
 * converts from host_.Units() through LeafTdbText and each write converts back through Shown.
 */
#include "ui/vpd_sheet.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/column_units.h"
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
    // The leaf's RH text is set here once, at build time.
    leaf_[static_cast<int>(Property::RH)]->setText(QStringLiteral("100"));

    InputConvention& input = host_.Input();
    // Each air field is bound to the property of the host state at the same index.
    for (int i = 0; i < kPropertyCount; ++i)
        BindStateField(host_, air_[i], static_cast<Property>(i));
    // Only the leaf Tdb (index 0) takes input: its hint is the state hint for Tdb, and leaving it
    // runs Edit_vtdb2Exit.
    input.Bind(
        leaf_[0], [this] { ShowStateHint(host_, Property::Tdb); },
        [this] { return Edit_vtdb2Exit(); });
    input.SetDescription(leaf_[0], [this] {
        return HintDescription(EntryHint(Property::Tdb, host_.State(), host_.Units()),
                               QString::fromUtf8(PropertyUnit(Property::Tdb, host_.Units())));
    });
    // The other leaf fields and the deficit field are only written by the code, as results.
    for (int i = 1; i < kPropertyCount; ++i) input.BindResultField(leaf_[i]);
    input.BindResultField(Edit_vvpd);
    QObject::connect(Btn_vpd, &QPushButton::clicked, &context_, [this] { Btn_vpdClick(); });

    // Enter order: the whole air column, then leaf Tdb, the Draw button and the deficit, then the
    // rest of the leaf column.
    std::vector<QWidget*> order = Widgets(air_);
    order.insert(order.end(), {leaf_[0], Btn_vpd, Edit_vvpd});
    const std::vector<QWidget*> rest = Widgets(leaf_, 1);
    order.insert(order.end(), rest.begin(), rest.end());
    input.SetEnterOrder(order, Edit_vvpd);
}

// The deficit is recalculated before the air column is written from the host state; the result is
// true in every case.
bool VpdSheet::RefreshFields() {
    Cal_VPD();
    WriteStateFields(air_, host_.State(), host_.Units());
    return true;
}

void VpdSheet::OnActivated() {
    // The refresh just ran the same calculation and reported a bad leaf text.
    Cal_VPD(false);
}

void VpdSheet::OnUnitsChanged(UnitSystem from, UnitSystem to) {
    // The leaf's column worked out again from its temperature, so no digit is lost to a
    // conversion of rounded texts; a column that cannot be is converted as it stands.
    leaf_[0]->setText(QString::fromStdString(TextFromSi(
        Property::Tdb, to, TextToSi(Property::Tdb, from, leaf_[0]->text().toStdString()))));
    // The leaf Tdb text was just rewritten in `to`, and LeafTdbText reads it back with
    // host_.Units(), so this relies on the host already using `to`.
    const LeafUpdate u = LeafTdbEntered(host_.State(), LeafTdbText());
    if (u.accepted()) {
        for (int i = static_cast<int>(Property::Twb); i < kPropertyCount; ++i)
            leaf_[i]->setText(Shown(static_cast<Property>(i), u.leaf[i]));
        Edit_vvpd->setText(Shown(Property::Pw, u.vpd));
        return;
    }
    for (int i = static_cast<int>(Property::Twb); i < kPropertyCount; ++i) {
        const auto p = static_cast<Property>(i);
        leaf_[i]->setText(QString::fromStdString(
            TextFromSi(p, to, TextToSi(p, from, leaf_[i]->text().toStdString()))));
    }
    // the deficit is a vapour pressure, as Pw
    Edit_vvpd->setText(QString::fromStdString(TextFromSi(
        Property::Pw, to, TextToSi(Property::Pw, from, Edit_vvpd->text().toStdString()))));
}

// Only the last two slots are filled, with the leaf Tdb and leaf AH; the first two stay empty.
OverlayTexts VpdSheet::ChartPoints() const {
    // the chart reads SI texts
    const UnitSystem u = host_.Units();
    return {{},
            {},
            TextToSi(Property::Tdb, u, leaf_[0]->text().toStdString()),
            TextToSi(Property::AH, u, leaf_[static_cast<int>(Property::AH)]->text().toStdString())};
}

// Index 0 of the leaf column is its Tdb field.
std::string VpdSheet::LeafTdbText() const {
    return TextToSi(Property::Tdb, host_.Units(), leaf_[0]->text().toStdString());
}

QString VpdSheet::Shown(Property p, const std::string& si) const {
    return QString::fromStdString(TextFromSi(p, host_.Units(), si));
}

// When ReportOutcome returns false the outcome is returned and no field changes; otherwise the
// leaf fields from Twb on and the deficit are rewritten from the SI results.
Outcome VpdSheet::Edit_vtdb2Exit() {
    const LeafUpdate u = LeafTdbEntered(host_.State(), LeafTdbText());
    if (!ReportOutcome(host_.BoxParent(), u)) return u.outcome;
    // The typed temperature stays as typed; the RH field always reads "100".
    for (int i = static_cast<int>(Property::Twb); i < kPropertyCount; ++i)
        leaf_[i]->setText(Shown(static_cast<Property>(i), u.leaf[i]));
    Edit_vvpd->setText(Shown(Property::Pw, u.vpd));
    return u.outcome;
}

// Only the deficit is rewritten, not the leaf column. On refusal nothing changes and a box is
// shown only when report is true; on success message slot 3 is cleared.
void VpdSheet::Cal_VPD(bool report) {
    const LeafUpdate u = CalVPD(host_.State(), LeafTdbText());
    if (!u.accepted()) {
        if (report) ReportOutcome(host_.BoxParent(), u);
        return;
    }
    host_.SetMessage(3, {});
    Edit_vvpd->setText(Shown(Property::Pw, u.vpd));
}

// Only an empty leaf Tdb is refused; a text that does not parse still reaches DrawChart.
void VpdSheet::Btn_vpdClick() {
    if (leaf_[0]->text().isEmpty()) {
        ShowErrorBox(host_.BoxParent(), QStringLiteral("Please input Leaf state!!"));
        return;
    }
    host_.DrawChart(Overlay::Vpd);
}
