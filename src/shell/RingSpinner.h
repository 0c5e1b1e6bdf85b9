#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace orvane::shell {

// A ring with a turning arc: `diameter` across, `lineWidth` thick, one turn per `periodMs`.
class RingSpinner : public QWidget {
    Q_OBJECT
public:
    explicit RingSpinner(int diameter = 50, qreal lineWidth = 5, QColor color = Qt::black, int periodMs = 1200,
                         QWidget *parent = nullptr);
    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    QTimer m_timer;
    int m_diameter;
    qreal m_line;
    QColor m_color;
    int m_period;
    qint64 m_started = 0;
};

} // namespace orvane::shell
