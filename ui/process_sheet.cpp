/*
 * Lays out the process page: two state columns, a distance column, two toggle buttons choosing the
 * active state column and a "Cal." button. Only the active column is enabled and rewritten from
 * the host's state. Activating a column loads its texts into the host's state, so the chart and
 * other pages follow it. Texts are in the host's units and pass through SI conversion before
 * loading or computing; a unit change rewrites all three columns. "Cal." computes the distance
 * from column 1 to column 2 and draws the process overlay.
 */
#include "ui/process_sheet.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/column_units.h"
#include "core/process_distance.h"
#include "ui/error_reporter.h"
#include "ui/field_input.h"
#include "ui/state_fields.h"

using namespace sheet_layout;

namespace {
// Button captions; Activate swaps them together with the checked state.
const QString kActive = QStringLiteral("Active");
const QString kInactive = QStringLiteral("Inactive");
}  // namespace

ProcessSheet::ProcessSheet(SheetHost& host, QWidget* page) : host_(host), page_(page) {
    PlaceRowCaptions(page);
    PlaceHeading(page, "Label35", QStringLiteral("State 1"), 0);
    PlaceHeading(page, "Label36", QStringLiteral("State 2"), 1);
    PlaceHeading(page, "Label37", QStringLiteral("Distance"), 2);
    state_[0] = PlaceColumn(page, "Edit_2", "1", 0);
    state_[1] = PlaceColumn(page, "Edit_2", "2", 1);
    distance_ = PlaceColumn(page, "Edit_2", "d", 2);

    InputConvention& input = host_.Input();
    for (const FieldColumn& column : state_) {
        for (int i = 0; i < kPropertyCount; ++i)
            BindStateField(host_, column[i], static_cast<Property>(i));
    }
    for (QLineEdit* f : distance_) input.BindResultField(f);

    const char* names[2] = {"SBtn_two1", "SBtn_two2"};
    for (int c = 0; c < 2; ++c) {
        auto* b = new QToolButton(page);
        b->setObjectName(QString::fromLatin1(names[c]));
        b->setGeometry(kColumnLeft[c], kButtonTop, kColumnWidth, kButtonHeight);
        b->setCheckable(true);
        // Reached by Tab only: a click leaves the field being edited where it is.
        b->setFocusPolicy(Qt::TabFocus);
        // Named for its column; the caption says whether it is active.
        b->setAccessibleName(QStringLiteral("State %1 active").arg(c + 1));
        sbtn_[c] = b;
        // The field being typed into is committed while the button is still as it was.
        QObject::connect(b, &QToolButton::pressed, &context_, [this] { CommitEditing(); });
    }
    QObject::connect(sbtn_[0], &QToolButton::clicked, &context_, [this] { SBtn_two1Click(); });
    QObject::connect(sbtn_[1], &QToolButton::clicked, &context_, [this] { SBtn_two2Click(); });
    // Starts with column 1 active and column 2 disabled, matching what Activate(0) would set, but
    // without loading column 1 into the host.
    sbtn_[0]->setChecked(true);
    sbtn_[0]->setText(kActive);
    sbtn_[1]->setText(kInactive);
    for (QLineEdit* f : state_[1]) f->setEnabled(false);

    Btn_2cal = PlaceButton(page, "Btn_2cal", QStringLiteral("Cal."), 2, kButtonTop);
    QObject::connect(Btn_2cal, &QPushButton::clicked, &context_, [this] { Btn_2calClick(); });

    std::vector<QWidget*> order = Widgets(state_[0]);
    const std::vector<QWidget*> second = Widgets(state_[1]);
    order.insert(order.end(), second.begin(), second.end());
    order.push_back(Btn_2cal);
    std::vector<QWidget*> tabAfter = Widgets(distance_);
    tabAfter.insert(tabAfter.end(), {sbtn_[0], sbtn_[1]});
    // Enter walks column 1, column 2, then "Cal."; the distance fields and the toggles come after
    // them in Tab order only.
    input.SetEnterOrder(order, nullptr, tabAfter);
    // Enter on column 1's last field wraps to its first field instead of going on to column 2.
    input.SetEnterStep(state_[0].back(), state_[0][0]);
    // Enter on "Cal." presses it and goes back to the top of the active column.
    input.SetEnterStep(Btn_2cal, state_[0][0]);
}

bool ProcessSheet::RefreshFields() {
    for (int c = 0; c < 2; ++c) {
        // The inactive column keeps its texts, since it holds the other end of the process.
        if (sbtn_[c]->isChecked()) WriteStateFields(state_[c], host_.State(), host_.Units());
    }
    return true;
}

void ProcessSheet::OnChartClick() {
    // A chart click changes the state, so the computed distance no longer matches and is cleared.
    for (QLineEdit* f : distance_) f->clear();
}

void ProcessSheet::OnUnitsChanged(UnitSystem from, UnitSystem to) {
    for (const FieldColumn& column : state_)
        WriteTexts(column, ColumnBetween(TextsOf(column), from, to));
    // The distance column is converted as differences, not as absolute values like the state
    // columns.
    WriteTexts(distance_, ColumnBetween(TextsOf(distance_), from, to, ColumnKind::Difference));
}

OverlayTexts ProcessSheet::ChartPoints() const {
    // the chart reads SI texts
    const int ah = static_cast<int>(Property::AH);
    const UnitSystem u = host_.Units();
    const auto si = [u](const QLineEdit* f, Property p) {
        return TextToSi(p, u, f->text().toStdString());
    };
    return {si(state_[0][0], Property::Tdb), si(state_[0][ah], Property::AH),
            si(state_[1][0], Property::Tdb), si(state_[1][ah], Property::AH)};
}

void ProcessSheet::CommitEditing() {
    QWidget* focus = QApplication::focusWidget();
    // Focus outside the page means no field of this sheet is being edited.
    if (focus == nullptr || !page_->isAncestorOf(focus)) return;
    for (const FieldColumn& column : state_) {
        for (QLineEdit* f : column) {
            // Clearing focus ends the edit as leaving the field does; distance fields are skipped.
            if (f == focus) f->clearFocus();
        }
    }
}

// One group in which every button may be up: a button that goes down raises the other.
// Every click ends with the formerly inactive column active.
void ProcessSheet::SBtn_two1Click() {
    CommitEditing();
    // Trace: with column 1 active, clicking its button unchecks it and leads to Activate(1);
    // clicking button 2 checks it, unchecks button 1 and also activates column 2. Either click on
    // an inactive pair switches columns.
    if (sbtn_[0]->isChecked()) {
        sbtn_[1]->setChecked(false);
        Activate(0);
    } else {
        Activate(1);
    }
}

void ProcessSheet::SBtn_two2Click() {
    CommitEditing();
    if (sbtn_[1]->isChecked()) {
        sbtn_[0]->setChecked(false);
        Activate(1);
    } else {
        Activate(0);
    }
}

void ProcessSheet::Activate(int column) {
    const int other = 1 - column;
    sbtn_[column]->setChecked(true);
    sbtn_[column]->setText(kActive);
    sbtn_[other]->setChecked(false);
    sbtn_[other]->setText(kInactive);
    for (QLineEdit* f : state_[column]) f->setEnabled(true);
    for (QLineEdit* f : state_[other]) f->setEnabled(false);
    // Enter on "Cal." now returns to the top of the column just activated.
    host_.Input().SetEnterStep(Btn_2cal, state_[column][0]);
    LoadStateColumn(column);
}

void ProcessSheet::LoadStateColumn(int column) {
    const LoadedColumn l =
        LoadColumn(ColumnToSi(TextsOf(state_[column]), host_.Units()), host_.State().Patm);
    if (!ReportOutcome(host_.BoxParent(), l)) return;
    host_.State() = l.state;
    host_.Refresh();
}

void ProcessSheet::Btn_2calClick() {
    const UnitSystem units = host_.Units();
    // Always from column 1 to column 2, whichever is active; the disabled column's texts are read
    // as well.
    const DistanceUpdate u = ProcessDistance(ColumnToSi(TextsOf(state_[0]), units),
                                             ColumnToSi(TextsOf(state_[1]), units));
    if (!ReportOutcome(host_.BoxParent(), u)) return;
    WriteTexts(distance_, ColumnFromSi(u.distance, units, ColumnKind::Difference));
    // The process overlay reads the state texts through ChartPoints.
    host_.DrawChart(Overlay::Process);
}
