#pragma once

#include "ui/DrawnAhead.h"

#include <QIcon>
#include <QWidget>

namespace orvane::ui {

// The application's logo, `side` pixels square, drawn by its first paint and
// kept for its size.
class LogoView : public QWidget {
public:
    explicit LogoView(int side, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QSize pixels() const;
    DrawnAhead m_art;
};

// The logo drawn to fill `pixels` (any thread).
QImage drawAppLogo(QSize pixels);

// The logo as an icon (the tray's and every window's): it offers the sizes
// trays and window managers pick from and draws a size when one is asked for,
// keeping none of them.
QIcon appLogoIcon();

} // namespace orvane::ui
