/*
 * Runs the Pad sheet, which has an Outdoor column bound to the shared state, an AfterPad column
 * whose Tdb row is editable and whose other rows are results, and an efficiency field. Edits to
 * the after-pad Tdb or the efficiency, and each refresh, go through a core calculation that yields
 * a PadUpdate. Apply either reports a rejected update or writes the after-pad column from SI into
 * the current units, and copies in a computed efficiency. Because the after-pad state lives only
 * in its fields, a unit switch converts those texts in place.
 */
#include "ui/pad_sheet.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/column_units.h"
#include "core/number_format.h"
#include "core/property_info.h"
#include "ui/error_reporter.h"
#include "ui/field_input.h"
#include "ui/state_fields.h"

using namespace sheet_layout;

PadSheet::PadSheet(SheetHost& host, QWidget* page) : host_(host) {
    PlaceRowCaptions(page);
    PlaceHeading(page, "Label60", QStringLiteral("Outdoor"), 0);
    PlaceHeading(page, "Label61", QStringLiteral("AfterPad"), 1);
    PlaceHeading(page, "Label38", QStringLiteral("Eff."), 2);
    outdoor_ = PlaceColumn(page, "Edit_p", "1", 0);
    afterPad_ = PlaceColumn(page, "Edit_p", "2", 1);
    Edit_peff = PlaceField(page, QStringLiteral("Edit_peff"), 2, 0);
    Btn_efficiency = PlaceButton(page, "Btn_efficiency", QStringLiteral("Draw"), 2, RowTop(1) + 2);

    InputConvention& input = host_.Input();
    // Every Outdoor field edits the shared state; in the AfterPad column only the Tdb row takes
    // input.
    for (int i = 0; i < kPropertyCount; ++i)
        BindStateField(host_, outdoor_[i], static_cast<Property>(i));
    input.Bind(
        afterPad_[0], [this] { Edit_ptdb2Enter(); }, [this] { return Edit_ptdb2Exit(); });
    for (int i = 1; i < kPropertyCount; ++i) input.BindResultField(afterPad_[i]);
    input.Bind(
        Edit_peff, [this] { Edit_peffEnter(); }, [this] { return Edit_peffExit(); });
    input.SetDescription(afterPad_[0], [this] {
        return HintDescription(AfterPadTdbHint(),
                               QString::fromUtf8(PropertyUnit(Property::Tdb, host_.Units())));
    });
    input.SetDescription(Edit_peff,
                         [] { return HintDescription(EfficiencyHint(), QStringLiteral("%")); });
    QObject::connect(Btn_efficiency, &QPushButton::clicked, &context_,
                     [this] { Btn_efficiencyClick(); });

    // Enter walks the Outdoor column, then the after-pad Tdb, the efficiency and the Draw button,
    // then the AfterPad results, starting from Outdoor's first field.
    std::vector<QWidget*> order = Widgets(outdoor_);
    order.insert(order.end(), {afterPad_[0], Edit_peff, Btn_efficiency});
    const std::vector<QWidget*> rest = Widgets(afterPad_, 1);
    order.insert(order.end(), rest.begin(), rest.end());
    input.SetEnterOrder(order, outdoor_[0]);
}

// Recomputes the AfterPad column from the efficiency text, reporting failures, before the Outdoor
// column is rewritten from the state.
bool PadSheet::RefreshFields() {
    Cal_AfterPad();
    WriteStateFields(outdoor_, host_.State(), host_.Units());
    return true;
}

void PadSheet::OnActivated() {
    // The refresh just ran the same calculation and reported a bad efficiency text.
    Cal_AfterPad(false);
}

// Converts the texts already in the AfterPad column from the old system to the new one, since no
// stored value backs them.
void PadSheet::OnUnitsChanged(UnitSystem from, UnitSystem to) {
    WriteTexts(afterPad_, ColumnBetween(TextsOf(afterPad_), from, to));
}

// Only the third and fourth overlay texts are filled: the after-pad Tdb and AH, converted to SI.
OverlayTexts PadSheet::ChartPoints() const {
    // the chart reads SI texts
    const UnitSystem u = host_.Units();
    return {
        {},
        {},
        TextToSi(Property::Tdb, u, afterPad_[0]->text().toStdString()),
        TextToSi(Property::AH, u, afterPad_[static_cast<int>(Property::AH)]->text().toStdString())};
}

std::array<QString, 3> PadSheet::AfterPadTdbHint() const {
    const AirState& s = host_.State();
    const UnitSystem u = host_.Units();
    const std::string range =
        u == UnitSystem::SI ? "Range : %2.2f  <--> %2.2f C" : "Range : %2.2f  <--> %2.2f F";
    return {QStringLiteral("Tdb after passing through the pad"),
            QString::fromStdString(
                FormatPrintf(range, {ToShown(Quantity::Temperature, u, AfterPadTdbLow(s)),
                                     ToShown(Quantity::Temperature, u, s.Tdb)})),
            QStringLiteral("Base on Outdoor condition.")};
}

std::array<QString, 3> PadSheet::EfficiencyHint() {
    return {QStringLiteral("Effeciency"), QStringLiteral("Range : 0 % <--> 100 %"), {}};
}

void PadSheet::Edit_ptdb2Enter() {
    const auto hint = AfterPadTdbHint();
    host_.SetMessages(hint[0], hint[1], hint[2]);
}

Outcome PadSheet::Edit_ptdb2Exit() {
    const PadUpdate u = AfterPadTdbEntered(
        host_.State(), TextToSi(Property::Tdb, host_.Units(), afterPad_[0]->text().toStdString()));
    if (u.accepted()) host_.SetMessage(3, {});
    return Apply(u, true);
}

void PadSheet::Edit_peffEnter() {
    const auto hint = EfficiencyHint();
    host_.SetMessages(hint[0], hint[1], hint[2]);
}

Outcome PadSheet::Edit_peffExit() {
    return Apply(EfficiencyEntered(host_.State(), Edit_peff->text().toStdString()), true);
}

void PadSheet::Cal_AfterPad(bool report) {
    Apply(CalAfterPad(host_.State(), Edit_peff->text().toStdString()), report);
}

void PadSheet::Btn_efficiencyClick() {
    // Drawing needs an after-pad Tdb text; when it is empty, an error box is shown and nothing is
    // drawn.
    if (afterPad_[0]->text().isEmpty()) {
        ShowErrorBox(host_.BoxParent(),
                     QStringLiteral("Please input AfterPad condition or Eff.!!"));
        return;
    }
    host_.DrawChart(Overlay::Pad);
}

// A rejected update leaves every field untouched and shows its box only when report is set. An
// accepted one rewrites the whole AfterPad column, and the efficiency field only when the update
// carries a text for it.
Outcome PadSheet::Apply(const PadUpdate& u, bool report) {
    if (!u.accepted()) {
        if (report) ReportOutcome(host_.BoxParent(), u);
        return u.outcome;
    }
    WriteTexts(afterPad_, ColumnFromSi(u.afterPad, host_.Units()));
    if (!u.efficiency.empty()) Edit_peff->setText(QString::fromStdString(u.efficiency));
    return u.outcome;
}
