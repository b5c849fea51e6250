// SPDX-License-Identifier: MIT
// A clickable text that opens a web address or a local page with the desktop's handler. The
// pointer is a hand over it, its hint shows as a tooltip, and its text takes the highlight
// colour while the pointer is on it. Tab reaches it, and Enter or Space opens it as a click does;
// a mouse click leaves the focus where it was.
#pragma once

#include <QColor>
#include <QLabel>
#include <QTimer>

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    // Web: a bare address such as "www.example.com", opened as https. LocalFile: a path
    // resolved against the current working directory or, when it is not there, against the
    // installed documentation folder seen from the program's folder; it must exist.
    enum class Target { Web, LocalFile };

    explicit LinkLabel(const QString &caption, QWidget *parent = nullptr);

    QString URL() const { return url_; }
    Target target() const { return target_; }
    void setURL(const QString &url, Target target);
    QColor HighlightColor() const { return highlight_; }
    void setHighlightColor(const QColor &colour) { highlight_ = colour; }
    // Colour of the text as painted now.
    QColor textColor() const;
    void setTextColor(const QColor &colour);

    // Opens the target; beeps when it cannot be opened. Then emits clicked().
    void activate();

signals:
    void clicked();

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool open(const QString &target) const;
    void checkPointer();

    QString url_;
    Target target_ = Target::Web;
    QColor highlight_ = Qt::blue;
    QColor normal_;
    bool normalKept_ = false;
    QTimer timer_;
};
