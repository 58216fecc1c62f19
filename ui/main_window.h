#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "chart/chart_model.h"
#include "chart/pointer.h"
#include "core/air_state.h"
#include "ui/field_input.h"
#include "ui/sheet_host.h"

class Canvas;
class ChartPicture;
class FileMenu;
class HoverTexts;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSlider;
class QTabWidget;
class ReadingsMenu;
class QToolButton;

// The main window: chart, the four calculation sheets, message panel, crosshair and curve
// controls, status bar and menu. It owns the current air state and the chart tables.
class MainWindow : public QMainWindow, public SheetHost {
    Q_OBJECT

  public:
    // Page indices of PageControl1.
    enum Page { kState = 0, kProcess = 1, kPad = 2, kVpd = 3 };

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // SheetHost
    AirState& State() override { return state_; }
    const AirState& State() const override { return state_; }
    void Refresh() override;
    void DrawChart(Overlay overlay) override;
    void SetMessages(const QString& m1, const QString& m2, const QString& m3) override;
    void SetMessage(int line, const QString& text) override;
    InputConvention& Input() override { return *input_; }
    QWidget* BoxParent() override { return this; }

    // The page widget (Sheet_state, Sheet_two, Sheet_pad, Sheet_vpd) a sheet builds its
    // controls into.
    QWidget* PageWidget(Page page) const;

    // Hands a sheet to the window for the page it lives on (kProcess, kPad or kVpd); the
    // window keeps it until it closes. If the page is active it is refreshed at once.
    void AttachSheet(Page page, std::unique_ptr<SheetPage> sheet);

    // A sheet built when its page first becomes active, so a start builds only what it shows;
    // from then on it is as if handed over with AttachSheet.
    using SheetBuilder = std::function<std::unique_ptr<SheetPage>(QWidget* page)>;
    void OfferSheet(Page page, SheetBuilder build);

    // The windows behind the menu: "Set Patm." and the four "Tables" entries stay disabled
    // until these are given (table pages 0..3 = Twb, WBD, RH, VPD).
    void AttachDialogs(std::function<void()> showPressure,
                       std::function<void(int tablePage)> showTables);
    void AttachAbout(std::function<void()> showAbout);

    // A new atmospheric pressure: the pressure tables of the chart, then Refresh.
    void Set_Patm(float patm);

    // Draws the chart as the window shows it (state, view, overlay, check boxes) onto c,
    // leaving the window's tables and view as they are; the exports draw through it.
    void DrawShownChart(Canvas& c) const;
    FileMenu& File() const { return *fileMenu_; }

    const ChartView& View() const { return chart_.View(); }
    const ChartTable& Table() const { return chart_.Table(); }
    // The chart model: features register their layers on it (AddLayer) and read the mapping
    // of the last drawing; the window redraws through it.
    ChartModel& Chart() { return chart_; }
    const ChartModel& Chart() const { return chart_; }
    // The imported readings, their window and their File menu entries.
    ReadingsMenu& Readings() { return *readings_; }

    // A new sheet became active (connected to PageControl1; public for the sheets' tests).
    void PageControl1Change();

    // Hooks for features beside the specified windows: a layer every drawing of the chart
    // draws, an entry at the end of the "Set" menu, a status-bar text for the pointer over the
    // chart (the first non-empty one replaces the pointer readout), a guard asked before the
    // window closes (false keeps it open).
    void AddChartLayer(LayerPlace place, std::shared_ptr<const ChartLayer> layer);
    void AddSetMenuEntry(QAction* action);
    void AddChartHoverText(std::function<QString(const ChartMapping&, int x, int y)> text);
    void AddCloseGuard(std::function<bool()> mayClose);
    // Makes s the current state (the window's pressure kept), then Refresh.
    void MakeCurrent(const AirState& s);

    // Connects a menu entry of this window: the field being edited is committed first, and a
    // text it refuses stops the entry (InputConvention::CommitEditing).
    void ConnectEntry(QAction* entry, QObject* context, std::function<void()> run);

  signals:
    // Set_Patm changed the atmospheric pressure.
    void PressureChanged(float patm);
    // The chart was drawn again (a new state, view, overlay or option).
    void ChartDrawn();

  protected:
    void closeEvent(QCloseEvent* e) override;
    // The step bar commits the field being edited before it moves.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Building the window (main_window_layout.cpp).
    void BuildLayout();
    void BuildStateSheet(QWidget* page);
    void BuildGroups(QWidget* client);
    void BuildCrosshair(QGroupBox* group);
    void BuildMenu();
    void BuildHoverTexts();

    ChartOptions Options() const;
    OverlayTexts OverlayPoints(Overlay overlay) const;

    // Refresh without the public wrapper: false when a sheet stopped it.
    bool RefreshAll();
    SheetPage* SheetOn(int pageIndex) const;
    // Builds the offered sheet of a page that just became active.
    void BuildOfferedSheet(int pageIndex);

    // Crosshair and chart handlers (main_window_crosshair.cpp).
    void psychartMouseMove(int x, int y);
    void psychartMouseDown(int x, int y);
    void StepClick(PivotStep step);
    void ApplyZoomButtons(ZoomButtons buttons);
    void ZoomInClick();
    void ZoomOutClick();
    void Btn_defaultClick();
    void MoveBarChange(int value);
    void DrawPsyExecute();

    AirState state_ = StartState();
    // The state the accessible descriptions were last computed for: they follow it alone.
    AirState describedState_{};
    ChartModel chart_;

    // Controls (named as their objectName).
    ChartPicture* psychart = nullptr;
    QTabWidget* PageControl1 = nullptr;
    std::array<QWidget*, 4> pages_{};
    std::array<QLineEdit*, kPropertyCount> stateFields_{};
    QGroupBox* Group_message = nullptr;
    std::array<QLabel*, 3> messages_{};
    QGroupBox* Group_crosshair = nullptr;
    QGroupBox* Group_curves = nullptr;
    QGroupBox* Group_misc = nullptr;
    QToolButton* zoomInButton_ = nullptr;
    QToolButton* zoomOutButton_ = nullptr;
    QSlider* MoveBar = nullptr;
    QLabel* Move_Label = nullptr;
    QCheckBox* Check_T = nullptr;
    QCheckBox* Check_RH = nullptr;
    QCheckBox* Check_AH = nullptr;
    QCheckBox* Check_Pw = nullptr;
    QCheckBox* Check_H = nullptr;
    QCheckBox* Check_SV = nullptr;
    QCheckBox* Check_auto = nullptr;
    QCheckBox* Check_unit = nullptr;
    std::array<QLabel*, 2> panels_{};
    QAction* DrawPsy = nullptr;
    QAction* setPatmAction_ = nullptr;
    std::array<QAction*, 4> tableActions_{};
    QAction* aboutAction_ = nullptr;

    std::function<void()> showPressure_;
    std::function<void(int)> showTables_;
    std::function<void()> showAbout_;

    std::array<std::unique_ptr<SheetPage>, 4> sheets_;
    std::array<SheetBuilder, 4> offeredSheets_;
    QMenu* setMenu_ = nullptr;
    std::vector<std::function<QString(const ChartMapping&, int, int)>> hoverTexts_;
    std::vector<std::function<bool()>> closeGuards_;
    std::unique_ptr<HoverTexts> hover_;
    FileMenu* fileMenu_ = nullptr;
    std::unique_ptr<ReadingsMenu> readings_;
    // Last member: its event filters go first when the window closes.
    std::unique_ptr<InputConvention> input_;
};
