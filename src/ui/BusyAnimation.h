#pragma once

#include <QTimer>
#include <QWidget>

namespace orvane::ui {

// Our own looping busy animation: a small figure of dots running round a ring.
class BusyAnimation : public QWidget {
    Q_OBJECT
public:
    explicit BusyAnimation(bool dark = false, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {100, 100}; }

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    QTimer m_timer;
    int m_frame = 0;
    bool m_dark;
};

} // namespace orvane::ui
