#pragma once

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>

#include "chart/chart_model.h"
#include "chart/psy_chart.h"
#include "chart/qt/chart_export.h"
#include "core/air_state.h"

// The start chart with every family, as a drawing the exports can repeat.
struct StartChart {
    StartChart() {
        o.centralize = true;
        o.T = o.RH = o.AH = o.Pw = o.H = o.SV = true;
    }
    ChartDrawing Drawing() {
        return [this](Canvas& c) {
            ChartModel copy = chart;  // every drawing from the same start
            copy.Update(Overlay::State, s, o);
            copy.Draw(s, o, {}, c);
        };
    }
    AirState s = StartState();
    ChartModel chart{s.Patm};
    ChartOptions o;
};

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text pdftotext finds in a PDF file, and its page count from pdfinfo.
inline QString PdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int PdfPages(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// How far two images of one size differ, 0 (equal) to 1 (black against white everywhere):
// the mean over all pixels of the largest channel difference. A vector drawing rendered with
// smoothed edges stays close to the picture; a missing or misplaced family of lines does not.
inline double MeanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size()) return 1.0;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            sum += std::max({std::abs(qRed(p[col]) - qRed(q[col])),
                             std::abs(qGreen(p[col]) - qGreen(q[col])),
                             std::abs(qBlue(p[col]) - qBlue(q[col]))});
        }
    }
    return sum / (255.0 * x.width() * x.height());
}
