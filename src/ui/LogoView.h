#pragma once

#include "ui/DrawnAhead.h"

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

} // namespace orvane::ui
