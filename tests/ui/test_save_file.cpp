#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <functional>
#include <memory>

#include "core/points_json.h"
#include "tests/core/air_handling_example.h"
#include "tests/ui/dialog_test_support.h"
#include "tests/ui/export_test_support.h"
#include "ui/chart_file_types.h"
#include "ui/file_dialogs.h"
#include "ui/file_menu.h"
#include "ui/main_window.h"
#include "ui/points_session.h"
#include "ui/readings_menu.h"
#include "ui/readings_window.h"
#include "ui/save_file.h"
#include "ui/tables_window.h"

namespace {

// While it lives, no file of this process may grow past `bytes`: a write past it fails with
// "File too large" instead of the signal that would end the process. Both are restored after.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

// below every payload, the statistics of a day of readings included
constexpr rlim_t kLimit = 256;
const QByteArray kOld = "the old file, kept whole\n";

QStringList Entries(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
}

void WriteOld(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(kOld), kOld.size());
}

// Payloads below and past the size Qt buffers (16 KiB): a write that fails only in the
// buffer's last flush must fail the save as surely as one that fails at once.
TEST(SaveFile, AWriteThatFailsKeepsTheOldBytesAndSaysWhy) {
    struct Case {
        const char* name;
        qsizetype size;
        bool old;  // a file of that name is there before
    };
    const Case cases[] = {
        {"small.csv", 4 * 1024, true},
        {"large.csv", 40 * 1024, true},
        {"new-small.csv", 4 * 1024, false},
        {"new-large.csv", 40 * 1024, false},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        if (c.old) WriteOld(path);
        const QStringList before = Entries(dir);
        QString reason;
        {
            const FileSizeLimit limit(kLimit);
            reason = SaveFile(path, QByteArray(c.size, 'x'));
        }
        EXPECT_EQ(reason, QStringLiteral("File too large")) << c.name;
        EXPECT_EQ(Entries(dir), before) << c.name;  // no temporary file left
        if (c.old) {
            EXPECT_EQ(ReadAll(path), kOld) << c.name;
        }
        // the same save goes through without the limit
        EXPECT_EQ(SaveFile(path, QByteArray(c.size, 'y')), QString()) << c.name;
        EXPECT_EQ(ReadAll(path), QByteArray(c.size, 'y')) << c.name;
    }
}

// Every save of the program fails under the limit with the reason and the full path in its
// box, and leaves the old file as it was.
class SavesUnderALimit : public BoxLog {
  protected:
    void SetUp() override {
        BoxLog::SetUp();
        ASSERT_TRUE(dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    }
    void TearDown() override {
        SetSaveDialogHook({});
        BoxLog::TearDown();
    }

    // Writes the old file, runs save under the limit and checks what is left.
    void Check(const QString& name, const std::function<bool(const QString& path)>& save) {
        SCOPED_TRACE(name.toStdString());
        const QString path = dir.filePath(name);
        WriteOld(path);
        const QStringList before = Entries(dir);
        boxes.clear();
        bool saved = true;
        {
            const FileSizeLimit limit(kLimit);
            saved = save(path);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(ReadAll(path), kOld);
        EXPECT_EQ(Entries(dir), before);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0], QStringLiteral("Error|Could not save \"%1\".\nFile too large")
                                .arg(QDir::toNativeSeparators(path)));
    }

    QTemporaryDir dir, settingsDir;
};

TEST_F(SavesUnderALimit, ChartsAndReports) {
    MainWindow form;
    ShowActive(form);
    for (const char* key : {"pdf", "svg", "png"}) {
        Check(QStringLiteral("chart.") + QString::fromLatin1(key), [&](const QString& path) {
            return form.File().ExportChartTo(path, ChartTypeOfKey(QString::fromLatin1(key)));
        });
    }
    Check(QStringLiteral("report.pdf"), [&](const QString& path) {
        return form.File().ExportReportTo(path, FileMenu::ReportFormat::Pdf);
    });
    Check(QStringLiteral("report.html"), [&](const QString& path) {
        return form.File().ExportReportTo(path, FileMenu::ReportFormat::Html);
    });
    // Print to File
    Check(QStringLiteral("printed.pdf"), [&](const QString& path) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        form.File().PrintChartOn(printer);
        return ReadAll(path) != kOld;
    });
}

TEST_F(SavesUnderALimit, TablesAsCsv) {
    TablesWindow window;
    window.SetPressureSource([] { return QStringLiteral("101.325"); });
    ASSERT_TRUE(window.PrepareOpening(TablesWindow::kTwb));
    ShowActive(window);
    QTest::mouseClick(window.findChild<QPushButton*>("Btn_count"), Qt::LeftButton);
    Check(QStringLiteral("table.csv"), [&](const QString& path) {
        SetSaveDialogHook([path](const SaveRequest& r) { return SaveAnswer{path, r.filter}; });
        QTest::mouseClick(window.findChild<QPushButton*>("Btn_csv"), Qt::LeftButton);
        return ReadAll(path) != kOld;
    });
}

TEST_F(SavesUnderALimit, ReadingsStatistics) {
    MainWindow form;
    ShowActive(form);
    QByteArray log = "Time;Tdb [C];RH [%]\n";
    for (int h = 0; h < 24; ++h)
        log += QStringLiteral("2024-06-01 %1:00;%2;50\n")
                   .arg(h, 2, 10, QLatin1Char('0'))
                   .arg(20 + h % 12)
                   .toLatin1();
    const QString logPath = dir.filePath(QStringLiteral("day.csv"));
    {
        QFile f(logPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(log);
    }
    ASSERT_TRUE(form.Readings().Import(logPath));
    boxes.clear();  // the import's summary
    ReadingsWindow& window = form.Readings().Window();
    Check(QStringLiteral("statistics.csv"), [&](const QString& path) {
        window.chooseSavePath = [path] { return path; };
        window.findChild<QPushButton*>("Btn_saveCsv")->click();
        return ReadAll(path) != kOld;
    });
}

TEST_F(SavesUnderALimit, PointsDocumentSavedAfterAnEdit) {
    PointsSession session(nullptr);
    const QString path = dir.filePath(QStringLiteral("ahu.json"));
    ASSERT_TRUE(session.SaveTo(path));
    ASSERT_TRUE(session.Change([](PointsDocument& d) {
        return AddAirHandling(d, {50, FlowInput{}, {false, 3.0f}, {false, 4.0f}, 0.1f});
    }));
    const QByteArray saved = ReadAll(path);
    ASSERT_GT(WritePointsJson(session.Document()).size(), kLimit);
    boxes.clear();
    {
        const FileSizeLimit limit(kLimit);
        EXPECT_FALSE(session.Save());  // Ctrl+S
    }
    EXPECT_EQ(ReadAll(path), saved);
    EXPECT_TRUE(session.Modified());  // the edits are still there to save elsewhere
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("\nFile too large"))) << boxes[0].toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("ahu.json")});
}

}  // namespace
