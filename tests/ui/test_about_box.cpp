#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include "ui/about_box.h"

// The memo reads from its first line (the authors), and every line, the widest included,
// fits within the memo's width, so nothing is cut off at the right.
TEST(AboutBox, MemoShowsEveryLineFromTheFirstUncut) {
    AboutBox about;
    about.show();
    QApplication::processEvents();
    auto* memo = about.findChild<QPlainTextEdit*>("Memo1");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
    EXPECT_EQ(memo->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(memo->cursorForPosition(QPoint(1, 1)).blockNumber(), 0);

    const QFontMetrics metrics(memo->font());
    const int width = memo->viewport()->width();
    int lines = 0;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next(), ++lines) {
        EXPECT_LE(metrics.horizontalAdvance(b.text()), width) << b.text().toStdString();
        // the program saves settings, documents and exports: no line may deny it
        EXPECT_FALSE(b.text().contains(QStringLiteral("no files")) ||
                     b.text().contains(QStringLiteral("keeps nothing")))
            << b.text().toStdString();
    }
    EXPECT_EQ(lines, 7);
    // all seven lines lie inside the memo's height
    EXPECT_LE(7 * metrics.lineSpacing(), memo->viewport()->height());
}
