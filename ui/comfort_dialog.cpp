/*
 * Builds the "Comfort Conditions" dialog: a season box and five number fields filled from the
 * given setup, and on "OK" turns their texts back into a setup. OKBtnClick reads the fields in
 * order and stops at the first one that is empty or refused, with the focus put back on it. It
 * then checks the conditions for both seasons and the zone for the chosen season at the dialog's
 * pressure, and only after that calls the apply callback and accepts. The fields array is indexed
 * by the Field enum in the constructor, in OKBtnClick and in the event filter, so kFields must
 * keep that enum's order.
 */
#include "ui/comfort_dialog.h"

#include <algorithm>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "core/number_format.h"
#include "ui/error_reporter.h"
#include "ui/field_input.h"
#include "ui/window_font.h"

namespace {

// One row per field, in the order of the class's Field enum; the constructor and the empty-field
// message both index kFields by that enum, so both lists must keep the same order and count.
struct FieldInfo {
    const char* name;
    const char* caption;  // also the accessible name and the box's words
    const char* unit;
};
constexpr FieldInfo kFields[] = {
    {"ComfortMet", "Metabolic rate", "met"},
    {"ComfortCloSummer", "Summer clothing", "clo"},
    {"ComfortCloWinter", "Winter clothing", "clo"},
    {"ComfortAirSpeed", "Air speed", "m/s"},
    {"ComfortRadiant", "Mean radiant temperature", "degree C"},
};

// The text a field opens with; OKBtnClick parses that text back, so a value that loses digits here
// is stored with fewer digits after "OK".
QString Shown(double v) {
    return QString::fromStdString(FormatFloat("###0.###", v));
}

}  // namespace

ComfortDialog::ComfortDialog(const ComfortSetup& setup, double patm,
                             std::function<void(const ComfortSetup&)> apply, QWidget* parent)
    : QDialog(parent), setup_(setup), patm_(patm), apply_(std::move(apply)) {
    setObjectName(QStringLiteral("ComfortDialog"));
    setWindowTitle(QStringLiteral("Comfort Conditions"));
    setFont(WindowFont());
    // A customised frame with only the title and the close button, so the dialog shows no minimise
    // or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* grid = new QGridLayout;
    auto* seasonCaption = new QLabel(QStringLiteral("&Season:"), this);
    season_ = new QComboBox(this);
    season_->setObjectName(QStringLiteral("ComfortSeason"));
    season_->addItems({QStringLiteral("Summer"), QStringLiteral("Winter")});
    // Index 0 is Summer and 1 is Winter; OKBtnClick maps the index back with the same rule, so
    // reordering the items means changing both places.
    season_->setCurrentIndex(setup.season == ComfortSeason::Summer ? 0 : 1);
    season_->setAccessibleName(QStringLiteral("Season"));
    seasonCaption->setBuddy(season_);
    grid->addWidget(seasonCaption, 0, 0);
    grid->addWidget(season_, 0, 1);

    // A setup without a radiant temperature follows the air temperature; 0.0 only fills its slot,
    // and the loop leaves that field empty instead of showing it.
    const double values[kFieldCount] = {setup.met, setup.cloSummer, setup.cloWinter, setup.airSpeed,
                                        setup.radiant.value_or(0.0)};
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldInfo& f = kFields[i];
        auto* caption = new QLabel(QString::fromLatin1(f.caption) + u':', this);
        auto* edit = new QLineEdit(this);
        auto* unit = new QLabel(QString::fromLatin1(f.unit), this);
        edit->setObjectName(QString::fromLatin1(f.name));
        edit->setAccessibleName(QString::fromLatin1(f.caption) + u' ' +
                                QString::fromLatin1(f.unit));
        edit->setFixedWidth(80);
        // Keys typed in the fields pass through eventFilter, which hands them to
        // FilterDialogFieldKey with OKBtnClick as the action it may run.
        edit->installEventFilter(this);
        if (i != kRadiant || setup.radiant) edit->setText(Shown(values[i]));
        caption->setBuddy(edit);
        grid->addWidget(caption, i + 1, 0);
        grid->addWidget(edit, i + 1, 1);
        grid->addWidget(unit, i + 1, 2);
        // fields_ is filled in the enum's order, which OKBtnClick and the tab order below depend
        // on.
        fields_[static_cast<std::size_t>(i)] = edit;
    }
    const QString radiantNote = QStringLiteral("Empty: the air temperature.");
    // The placeholder shows only while the field is empty, and an empty field is what stands for
    // the air temperature.
    fields_[kRadiant]->setPlaceholderText(QStringLiteral("air temperature"));
    fields_[kRadiant]->setAccessibleDescription(radiantNote);

    auto* note =
        new QLabel(QStringLiteral("The zone holds |PMV| <= 0.5 (ISO 7730, ASHRAE 55)."), this);
    note->setObjectName(QStringLiteral("ComfortNote"));

    auto* buttons = new QDialogButtonBox(this);
    okButton_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cancelButton_ = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    okButton_->setObjectName(QStringLiteral("OKBtn"));
    cancelButton_->setObjectName(QStringLiteral("CancelBtn"));
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &ComfortDialog::OKBtnClick);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(note);
    layout->addWidget(buttons);
    // The dialog takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab order: the season box, the fields in enum order, then OK and Cancel.
    QWidget* previous = season_;
    for (QLineEdit* edit : fields_) {
        setTabOrder(previous, edit);
        previous = edit;
    }
    setTabOrder(previous, okButton_);
    setTabOrder(okButton_, cancelButton_);
    season_->setFocus();
}

void ComfortDialog::OKBtnClick() {
    // An empty radiant field keeps its zero slot, but that slot is never read; s.radiant comes
    // from the optional instead.
    double values[kFieldCount] = {};
    std::optional<double> radiant;
    for (int i = 0; i < kFieldCount; ++i) {
        QLineEdit* edit = fields_[static_cast<std::size_t>(i)];
        const QString text = edit->text();
        // Text that holds only spaces counts as empty; the radiant field is the only one allowed
        // to be empty.
        if (text.trimmed().isEmpty()) {
            if (i == kRadiant) continue;  // the air temperature
            // The caption is lowered into the message, for example "Please input a value of the
            // air speed."
            ShowErrorBox(this, QStringLiteral("Please input a value of the %1.")
                                   .arg(QString::fromLatin1(kFields[i].caption).toLower()));
            edit->setFocus();
            return;
        }
        const std::optional<float> v = ParseFieldText(this, text);
        // For a refused text nothing else is shown here; the method only moves the focus back to
        // the field and returns.
        if (!v) {
            edit->setFocus();
            return;
        }
        values[i] = *v;
        if (i == kRadiant) radiant = *v;
    }
    // Copying setup_ keeps the members the dialog has no field for, such as shown.
    ComfortSetup s = setup_;
    s.season = season_->currentIndex() == 0 ? ComfortSeason::Summer : ComfortSeason::Winter;
    s.met = values[kMet];
    s.cloSummer = values[kCloSummer];
    s.cloWinter = values[kCloWinter];
    s.airSpeed = values[kAirSpeed];
    s.radiant = radiant;
    // both seasons' conditions, the one shown with a zone to draw
    for (ComfortSeason season : {ComfortSeason::Summer, ComfortSeason::Winter}) {
        // Each copy changes only the season, so a clothing value that is out of range for the
        // season not shown is still refused.
        ComfortSetup each = s;
        each.season = season;
        if (auto refusal = CheckComfortConditions(each.Conditions())) {
            ShowErrorBox(this, QString::fromStdString(refusal->error));
            return;
        }
    }
    // Only the chosen season's zone is built, at the pressure given to the constructor; if it
    // fails, the box shows its error and the dialog stays open.
    const auto zone = ComfortZone(s.Conditions(), patm_);
    if (!zone.ok()) {
        ShowErrorBox(this, QString::fromStdString(zone.error()));
        return;
    }
    // With an empty callback, "OK" still checks everything and then only closes.
    if (apply_) apply_(s);
    accept();
}

bool ComfortDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only events on the five fields go to FilterDialogFieldKey; every other object's events go to
    // the base class unchanged.
    const bool field = std::find(fields_.begin(), fields_.end(), watched) != fields_.end();
    if (field && FilterDialogFieldKey(*event, [this] { OKBtnClick(); })) return true;
    return QDialog::eventFilter(watched, event);
}
