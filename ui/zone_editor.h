#pragma once

#include <QGroupBox>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "core/readings_stats.h"
#include "core/unit_system.h"

class QLabel;
class QLineEdit;

// A target zone's fields: lowest and highest Tdb, RH, AH and VPD and the leaf offset, read
// through the strict parser. Field names are Edit_<prefix><property>Low/High and
// Edit_<prefix>LeafOffset.
class ZoneEditor : public QGroupBox {
  public:
    ZoneEditor(const QString& title, const QString& prefix, QWidget* parent);

    // The zone typed; a bad text, a lowest above its highest or a leaf offset beyond 20 K is
    // reported (the field gets the focus) and gives nothing.
    std::optional<ZoneLimits> Read();
    void Set(const ZoneLimits& z);
    // The units limits are shown and typed in; the fields show z again in them.
    void SetUnits(UnitSystem u, const ZoneLimits& z);
    // Enter in a field: the window applies what was typed.
    std::function<void()> onEnter;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::array<std::array<QLineEdit*, 2>, kZonePropertyCount> limits_{};
    QLineEdit* leafOffset_ = nullptr;
    std::array<QLabel*, kZonePropertyCount> captions_{};
    QLabel* leafCaption_ = nullptr;
    UnitSystem units_ = UnitSystem::SI;
};
