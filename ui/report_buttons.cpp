/*
 * Builds the button row of a report window and wires Copy and Save to the caller's callbacks and
 * Close to closing the window; ChooseCsvPath is a separate save prompt.
 */
#include "ui/report_buttons.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout* ReportButtons(QWidget& window, const std::function<void()>& copy,
                           const std::function<void()>& save) {
    auto* row = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, &window);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* copyButton = button("Btn_copy", QStringLiteral("Copy"));
    QPushButton* saveButton = button("Btn_saveCsv", QStringLiteral("Save as CSV..."));
    QPushButton* closeButton = button("Btn_close", QStringLiteral("Close"));
    row->addWidget(copyButton);
    row->addWidget(saveButton);
    // The stretch takes the free room, so Close sits at the far right, apart from the other two.
    row->addStretch();
    row->addWidget(closeButton);
    // The window is the context object, so each connection is dropped when the window is destroyed
    // and the callbacks are not run after that.
    QObject::connect(copyButton, &QPushButton::clicked, &window, copy);
    QObject::connect(saveButton, &QPushButton::clicked, &window, save);
    QObject::connect(closeButton, &QPushButton::clicked, &window, &QWidget::close);
    return row;
}

QString ChooseCsvPath(QWidget& window, const QString& defaultName) {
    return QFileDialog::getSaveFileName(&window, QStringLiteral("Save as CSV"), defaultName,
                                        QStringLiteral("CSV files (*.csv)"));
}
