// Start-up of the program against an empty Qt main window, in one process each: the CPU time
// from the process's start to the first paint of the window, and the resident memory then.
// Usage: vaporlyn_startup [--empty | --label | --floor]
// --label is the empty window with one line of text: the least any window with text pays (the
// font configuration is read on the first text, which the empty window never shows).
// --floor is a window of the program's size with one label, a menu bar and a chart-sized
// picture: the least a window like the program's pays.
// Prints one line: "cpu_ms=<user + system> rss_kb=<resident set>"; bench/startup-figures
// runs the kinds in turn and prints minimum and median.
#include <sys/resource.h>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/program.h"

namespace {
double CpuMilliseconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

long ResidentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Sees the first paint of any widget; what follows it in the same pass (the rest of the
// window, the flush to the screen) is done by the time the queued report runs.
class FirstPaint : public QObject {
  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, qApp, [] {
                std::printf("cpu_ms=%.1f rss_kb=%ld\n", CpuMilliseconds(), ResidentKilobytes());
                QApplication::quit();
            });
        }
        return false;
    }

  private:
    bool seen_ = false;
};
// A picture of the chart's size, drawn as the chart is: one image onto the widget.
class Picture : public QWidget {
  public:
    explicit Picture(QWidget* parent) : QWidget(parent), image_(kSize, QImage::Format_RGB32) {
        image_.fill(Qt::white);
        setFixedSize(kSize);
    }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }

  private:
    static constexpr QSize kSize{577, 503};
    QImage image_;
};

// The program's main window without its content: the same size, its menu bar's captions, the
// chart's picture and one label.
void BuildFloorWindow(QMainWindow& window) {
    for (const char* caption : {"&File", "&Set", "&Tables", "&Readings", "&About", "&Exit"})
        window.menuBar()->addMenu(QString::fromLatin1(caption));
    auto* client = new QWidget(&window);
    client->setFixedSize(792, 523);
    new Picture(client);
    auto* label = new QLabel(QStringLiteral("Tdb 20.0 C"), client);
    label->move(600, 20);
    window.setCentralWidget(client);
}
}  // namespace

int main(int argc, char** argv) {
    const bool empty = argc > 1 && std::strcmp(argv[1], "--empty") == 0;
    const bool label = argc > 1 && std::strcmp(argv[1], "--label") == 0;
    const bool floor = argc > 1 && std::strcmp(argv[1], "--floor") == 0;
    QApplication app(argc, argv);
    FirstPaint firstPaint;
    app.installEventFilter(&firstPaint);
    std::unique_ptr<QMainWindow> window;
    std::unique_ptr<Program> program;
    if (empty || label || floor) {
        window = std::make_unique<QMainWindow>();
        if (label) window->setCentralWidget(new QLabel(QStringLiteral("Tdb 20.0 C")));
        if (floor) BuildFloorWindow(*window);
        window->show();
    } else {
        SetApplicationIdentity();
        SetUpApplication();
        program = std::make_unique<Program>(false);
        program->form.show();
    }
    return QApplication::exec();
}
