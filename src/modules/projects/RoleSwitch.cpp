/*
 * Draws a row of role labels with a thumb under the current one and lets the user pick by mouse,
 * keyboard or screen reader. These go through choose(), which moves the thumb with
 * setCurrentIndex() and then emits segmentChosen(); calling setCurrentIndex() directly emits no
 * such signal. m_index changes at once, while m_thumb follows it through the animation and is what
 * places the thumb in painting. Painting, hit testing and the size hint share segmentWidth(), so
 * they agree on where a segment lies.
 */
#include "modules/projects/RoleSwitch.h"

#include "ui/FocusRing.h"
#include "ui/TapAccessible.h"
#include "ui/kit/Kit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace orvane::projects {

namespace {
constexpr int kHeight = 44;
constexpr int kPad = 4;
QFont labelFont()
{
    QFont f(ui::appFontFamily());
    f.setPixelSize(15);
    f.setWeight(QFont::DemiBold);
    return f;
}
} // namespace

RoleSwitch::RoleSwitch(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("roleSwitch"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Role"));
    // To a screen reader: a tab list, one tab per role, the chosen one selected.
    ui::TapAccessible::setSegments(
        this, [this] { return m_labels; }, [this] { return m_index; }, [this](int i) { choose(i); });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_anim.setDuration(220);
    m_anim.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_thumb = v.toReal();
        update();
    });
}

void RoleSwitch::setSegments(const QStringList &labels)
{
    if (labels == m_labels)
        return;
    m_labels = labels;
    // The index is kept where it still exists: 2 becomes 1 when two labels are left, and 0 when
    // none are. The thumb jumps there without sliding.
    m_index = qBound(0, m_index, qMax(0, int(labels.size()) - 1));
    m_anim.stop();
    m_thumb = m_index;
    updateGeometry();
    update();
}

void RoleSwitch::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_labels.size() || index == m_index)
        return;
    m_index = index;
    // Reported here and not in choose(), so assistive tools hear of the new selection whether the
    // user or the program moved the thumb.
    QAccessibleEvent told(this, QAccessible::SelectionAdd);
    told.setChild(index);
    QAccessible::updateAccessibility(&told);
    m_anim.stop();
    // Starting from the thumb's present place lets a choice made during a slide go on without a
    // jump.
    m_anim.setStartValue(m_thumb);
    m_anim.setEndValue(qreal(index));
    m_anim.start();
}

void RoleSwitch::choose(int index)
{
    // The range check is also what stops the arrow keys at the ends: -1 or one past the last does
    // nothing. Choosing the current segment emits nothing.
    if (index < 0 || index >= m_labels.size() || index == m_index)
        return;
    setCurrentIndex(index);
    Q_EMIT segmentChosen(index);
}

int RoleSwitch::segmentWidth() const
{
    const QFontMetrics fm(labelFont());
    // The segments share the width of the longest label plus 36, but at least 120. Two short
    // labels make a control 2 * 120 + 8 = 248 pixels wide.
    int w = 120;
    for (const QString &l : m_labels)
        w = qMax(w, fm.horizontalAdvance(l) + 36);
    return w;
}

QSize RoleSwitch::sizeHint() const
{
    return {segmentWidth() * int(qMax<qsizetype>(1, m_labels.size())) + 2 * kPad, kHeight};
}

QRect RoleSwitch::segmentRect(int index) const
{
    const int w = segmentWidth();
    return QRect(kPad + index * w, kPad, w, height() - 2 * kPad);
}

void RoleSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(ui::Theme::color(ui::Role::RoleSwitchOutline), 1));
    p.setBrush(ui::Theme::color(ui::Role::RoleSwitchTrack));
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);

    const int w = segmentWidth();
    // m_thumb is a fraction during a slide: at 0.5 with a segment width of 120, the thumb starts
    // at 4 + 60 = 64.
    const QRectF thumb(kPad + m_thumb * w, kPad, w, height() - 2 * kPad);
    p.setPen(Qt::NoPen);
    p.setBrush(ui::Theme::color(ui::Role::RoleSwitchThumbShadow));
    p.drawRoundedRect(thumb.translated(0, 1.5), thumb.height() / 2, thumb.height() / 2);
    p.setBrush(Qt::white);
    p.drawRoundedRect(thumb, thumb.height() / 2, thumb.height() / 2);

    p.setFont(labelFont());
    p.setPen(Qt::black);
    for (int i = 0; i < m_labels.size(); ++i)
        p.drawText(segmentRect(i), Qt::AlignCenter, m_labels.at(i));
    // The chosen segment's mark of the keyboard, with the ring (Tab reached
    // the switch); a click shows none.
    if (hasFocus() && ui::FocusRing::ringed() == this) {
        p.setPen(QPen(ui::Theme::color(ui::Role::RoleSwitchFocusMark), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(thumb.adjusted(3, 3, -3, -3), thumb.height() / 2 - 3, thumb.height() / 2 - 3);
    }
}

void RoleSwitch::mousePressEvent(QMouseEvent *e)
{
    for (int i = 0; i < m_labels.size(); ++i)
        if (segmentRect(i).contains(e->position().toPoint())) {
            choose(i);
            return;
        }
}

void RoleSwitch::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        choose(m_index - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        choose(m_index + 1);
        break;
    // Auto-repeat is ignored here, or a held key would run through the roles again and again. The
    // remainder leads from the last segment to the first: of three, (2 + 1) % 3 = 0.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // The next role, round to the first: with two, the other one.
        if (!e->isAutoRepeat() && m_labels.size() > 1)
            choose((m_index + 1) % int(m_labels.size()));
        break;
    default:
        QWidget::keyPressEvent(e);
    }
}

} // namespace orvane::projects
