#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <string>

#include "core/design_zone.h"

class PointsSession;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The colours offered for a zone, by name; a zone read from a file keeps any other colour.
struct ZoneColourChoice {
    const char* name;
    std::uint32_t rgb;
};
inline constexpr std::array<ZoneColourChoice, 8> kZoneColours{{{"Green", 0x2E8B57},
                                                               {"Orange", 0xE07000},
                                                               {"Blue", 0x3366CC},
                                                               {"Purple", 0x8E44AD},
                                                               {"Teal", 0x00868B},
                                                               {"Red", 0xC0392B},
                                                               {"Brown", 0x8B5A2B},
                                                               {"Grey", 0x606060}}};

// A zone's name, colour and limits. "OK" reads every limit field through the strict parser
// (an empty field is no limit) and hands the zone to `apply`; a refusal shows its message and
// the dialog stays open with the document as it was.
class DesignZoneDialog : public QDialog {
  public:
    using Apply = std::function<std::string(const DesignZone& z)>;
    DesignZoneDialog(const QString& title, const DesignZone& zone, Apply apply,
                     QWidget* parent = nullptr);

  protected:
    // The limit fields take only what can be part of a number, as every field does.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Opens at the name, its text selected to be typed over.
    void showEvent(QShowEvent* event) override;

  private:
    void OkClick();

    Apply apply_;
    QLineEdit* nameField_ = nullptr;
    QComboBox* colourBox_ = nullptr;
    std::array<std::array<QLineEdit*, 2>, kZonePropertyCount> limitFields_{};
    QLineEdit* leafOffsetField_ = nullptr;
};

// "Design Zones": the design zones of the points document, with Add, Edit and Remove. Every
// change is one operation of the document through the session, so it marks the document
// modified and is refused as a whole or done.
class DesignZonesWindow : public QDialog {
  public:
    explicit DesignZonesWindow(PointsSession& session, QWidget* parent = nullptr);

    // Lists the zones again from the document, keeping the selected row where it can.
    void Refresh();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void AddClick();
    void EditClick();
    void RemoveClick();
    int CurrentRow() const;
    QString UnusedName() const;

    PointsSession& session_;
    QListWidget* list_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
};

// "Tdb 13 .. 18 degree C, RH from 85 %": the limits in a line.
QString ZoneLimitsText(const ZoneLimits& z);
