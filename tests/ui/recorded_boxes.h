#pragma once

#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[' << l.join(QStringLiteral("; ")).toStdString() << ']';
}

// The message boxes a test's window opened, recorded instead of shown. Reading them in any
// way counts as expecting them; the window fixture fails a test that leaves boxes unread.
class RecordedBoxes {
  public:
    void Record(const QString& box) { list_ << box; }
    // Boxes that arrived after the test last looked.
    QStringList Unread() const { return list_.mid(read_); }

    const QStringList& list() const {
        read_ = list_.size();
        return list_;
    }
    int size() const { return static_cast<int>(list().size()); }
    bool isEmpty() const { return list().isEmpty(); }
    bool empty() const { return list().isEmpty(); }
    const QString& operator[](int i) const { return list()[i]; }
    QString value(int i) const { return list().value(i); }
    const QString& front() const { return list().front(); }
    QString join(QChar sep) const { return list().join(sep); }
    QString join(const QString& sep) const { return list().join(sep); }
    bool contains(const QString& box) const { return list().contains(box); }
    auto begin() const { return list().begin(); }
    auto end() const { return list().end(); }
    void clear() {
        list_.clear();
        read_ = 0;
    }

    friend bool operator==(const RecordedBoxes& a, const QStringList& b) { return a.list() == b; }
    friend bool operator==(const RecordedBoxes& a, const std::vector<QString>& b) {
        return a.list() == QStringList(b.begin(), b.end());
    }
    friend void PrintTo(const RecordedBoxes& boxes, std::ostream* os) {
        *os << '[' << boxes.list_.join(QStringLiteral("; ")).toStdString() << ']';
    }

  private:
    QStringList list_;
    mutable qsizetype read_ = 0;
};
