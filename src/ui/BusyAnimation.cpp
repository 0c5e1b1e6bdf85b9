#include "ui/BusyAnimation.h"
#include "ui/Theme.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace orvane::ui {

static constexpr int kStrideMs = 720; // one full stride of the runner

namespace {

// The figure is designed on 100 x 100, centred in `box`.
void toDesign(QPainter &p, const QRectF &box)
{
    const qreal s = qMin(box.width(), box.height()) / 100.0;
    p.translate(box.center().x() - 50 * s, box.center().y() - 50 * s);
    p.scale(s, s);
}

// A soft disc keeps the figure readable over any screen.
void paintDisc(QPainter &p, bool dark)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::color(dark ? Role::BusyShadowDark : Role::BusyShadowLight)); // a soft shadow
    p.drawEllipse(QPointF(50, 52), 47, 47);
    p.setBrush(dark ? Theme::color(Role::ScrimDark) : Theme::color(Role::ScrimLight));
    p.setPen(QPen(dark ? Theme::color(Role::ScrimDarkEdge) : Theme::color(Role::ScrimLightEdge), 1.2));
    p.drawEllipse(QPointF(50, 50), 46, 46);
}

} // namespace

// The disc does not move: it is drawn once per size, ahead of the first paint,
// and each frame copies it and draws only the runner (thin strokes, which the
// raster engine fills on the window's thread without handing them to its pool).
BusyAnimation::BusyAnimation(bool dark, QWidget *parent)
    : QWidget(parent), m_dark(dark), m_disc([dark](QSize pixels, qreal dpr) {
          QImage img(pixels, QImage::Format_ARGB32_Premultiplied);
          img.fill(Qt::transparent);
          img.setDevicePixelRatio(dpr);
          QPainter p(&img);
          p.setRenderHint(QPainter::Antialiasing);
          toDesign(p, QRectF(QPointF(0, 0), img.deviceIndependentSize()));
          paintDisc(p, dark);
          return img;
      })
{
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_timer.setInterval(33);
    connect(&m_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_clock.start();
}

void BusyAnimation::resizeEvent(QResizeEvent *) { m_disc.prepare(size() * devicePixelRatioF(), devicePixelRatioF()); }

void BusyAnimation::showEvent(QShowEvent *) { m_timer.start(); }
void BusyAnimation::hideEvent(QHideEvent *) { m_timer.stop(); }

// A limb of two segments from `from`, swung by `a1` (upper) and bent by `a2`
// (lower), angles in radians measured from straight down.
static QPointF limb(QPainterPath &path, QPointF from, qreal len1, qreal a1, qreal len2, qreal a2)
{
    const QPointF knee = from + QPointF(qSin(a1) * len1, qCos(a1) * len1);
    const QPointF foot = knee + QPointF(qSin(a2) * len2, qCos(a2) * len2);
    path.moveTo(from);
    path.lineTo(knee);
    path.lineTo(foot);
    return foot;
}

void BusyAnimation::paintFrame(QPainter &p, const QRectF &box, qreal phase) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    toDesign(p, box);
    paintDisc(p, m_dark);
    paintRunner(p, phase);
    p.restore();
}

void BusyAnimation::paintRunner(QPainter &p, qreal phase) const
{
    const QColor ink = m_dark ? Theme::color(Role::OnPrimary) : Theme::color(Role::SpinnerInk);
    const qreal t = phase * 2 * M_PI;
    const qreal bob = qAbs(qSin(t)) * 2.5; // the body rises on each push-off
    const QPointF hip(50, 56 - bob);
    const QPointF neck(55, 34 - bob);

    // Ground: dashes sliding backwards under the runner.
    QPen ground(ink, 2.2, Qt::SolidLine, Qt::RoundCap);
    QColor faint = ink;
    faint.setAlphaF(0.45);
    ground.setColor(faint);
    p.setPen(ground);
    const qreal shift = std::fmod(phase * 48.0, 16.0);
    for (qreal x = 18 - shift; x < 84; x += 16)
        p.drawLine(QPointF(qMax<qreal>(18, x), 82), QPointF(qMin<qreal>(82, x + 7), 82));

    // Far limbs a little lighter than the near ones give some depth.
    QColor far = ink;
    far.setAlphaF(0.55);
    const qreal legSwing = 0.75, armSwing = 0.85;
    auto legs = [&](qreal sign, const QColor &c) {
        QPainterPath path;
        const qreal a = sign * legSwing * qSin(t);
        const qreal bend = a - 0.9 * qMax<qreal>(0, sign * qCos(t)) - 0.25;
        limb(path, hip, 14, a, 14, bend);
        p.setPen(QPen(c, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    };
    auto arms = [&](qreal sign, const QColor &c) {
        QPainterPath path;
        const QPointF shoulder = neck + QPointF(-1, 4);
        const qreal a = -sign * armSwing * qSin(t);
        limb(path, shoulder, 10, a, 9, a + 1.6);
        p.setPen(QPen(c, 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    };
    legs(-1, far);
    arms(-1, far);
    // Body and head.
    p.setPen(QPen(ink, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(hip, neck);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(neck + QPointF(3.5, -9), 6.5, 6.5);
    legs(1, ink);
    arms(1, ink);
}

void BusyAnimation::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const qreal phase = double(m_clock.elapsed() % kStrideMs) / kStrideMs;
    p.drawImage(QPoint(0, 0), m_disc.picture(size() * devicePixelRatioF(), devicePixelRatioF()));
    p.setRenderHint(QPainter::Antialiasing);
    toDesign(p, QRectF(rect()));
    paintRunner(p, phase);
}

// ---- RingSpinner -------------------------------------------------------------

RingSpinner::RingSpinner(const QColor &color, QWidget *parent, int diameter, int lineWidth, int periodMs)
    : QWidget(parent), m_color(color), m_diameter(diameter), m_line(lineWidth), m_period(qMax(1, periodMs))
{
    setFixedSize(diameter, diameter);
    m_timer.setInterval(16);
    connect(&m_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_clock.start();
}

void RingSpinner::showEvent(QShowEvent *) { m_timer.start(); }
void RingSpinner::hideEvent(QHideEvent *) { m_timer.stop(); }

void RingSpinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal half = m_line / 2.0;
    const QRectF ring = QRectF(rect()).adjusted(half, half, -half, -half);
    QColor track = m_color;
    track.setAlphaF(0.12);
    p.setPen(QPen(track, m_line));
    p.drawEllipse(ring);
    // One turn per period; the arc breathes between a quarter and three quarters.
    const qreal phase = double(m_clock.elapsed() % m_period) / m_period;
    const qreal start = -phase * 360.0;
    const qreal span = 90.0 + 180.0 * (0.5 - 0.5 * qCos(phase * 2 * M_PI));
    p.setPen(QPen(m_color, m_line, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(ring, qRound(start * 16), qRound(-span * 16));
}

} // namespace orvane::ui
