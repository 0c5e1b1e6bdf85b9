#pragma once

#include "ui/DrawnAhead.h"

#include <QWidget>

namespace orvane::ui {

// The application's logo, `side` pixels square, drawn on a worker from the
// moment the view is made, so the sign-in form's first paint only copies it.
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
