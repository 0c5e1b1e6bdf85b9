/*
 * Shows whether a newer version is offered and lets the user install it or leave the page. The
 * constructor builds the widgets, shows the initial state and then asks the engine; the check's
 * answer and a failed install come back through callbacks. The state lives in m_status,
 * m_available and m_updating, and code that changes them calls refresh() afterwards to carry them
 * over to the widgets.
 */
#include "shell/UpdateManagerPage.h"
#include "ui/Look.h"

#include "ui/BusyAnimation.h"
#include "shell/StatusPage.h"
#include "ui/kit/Kit.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <QPushButton>
#include <QVBoxLayout>

Q_DECLARE_LOGGING_CATEGORY(lcShell)

namespace orvane::shell {

// 80 px: an orange "update" symbol when a version is offered, else a green check mark.
class UpdateStatusIcon : public QWidget {
public:
    explicit UpdateStatusIcon(QWidget *parent) : QWidget(parent) { setFixedSize(80, 80); }
    void setAvailable(bool available)
    {
        m_available = available;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The pen is centred on the outline, so a 7 px stroke reaches 3.5 px outside the box. The
        // 6 px inset keeps it within the widget and leaves a 68 px square.
        const QRectF box = QRectF(rect()).adjusted(6, 6, -6, -6);
        if (m_available) {
            const QColor orange = ui::Theme::color(ui::Role::UpdateOffered);
            QPen pen(orange, 7, Qt::SolidLine, Qt::RoundCap);
            p.setPen(pen);
            // Two arcs chasing each other, each ending in an arrow head.
            p.drawArc(box, 100 * 16, 150 * 16);
            // drawArc() counts in sixteenths of a degree, counter-clockwise from three o'clock.
            // The first arc runs from 100 to 250 degrees, this one from 280 to 430, which is 70
            // again; head() below takes those two ends in plain degrees.
            p.drawArc(box, 280 * 16, 150 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(orange);
            auto head = [&](qreal angleDeg, qreal dir) {
                const qreal rad = qDegreesToRadians(angleDeg);
                const QPointF c = box.center();
                const qreal r = box.width() / 2;
                // A point on the arcs' own circle. The sine is subtracted because y grows
                // downwards on a widget while the angles count counter-clockwise.
                const QPointF tip(c.x() + r * qCos(rad), c.y() - r * qSin(rad));
                const QPointF tangent(-qSin(rad) * dir, -qCos(rad) * dir);
                const QPointF normal(qCos(rad), -qSin(rad));
                QPolygonF tri({tip + tangent * 12, tip + normal * 10, tip - normal * 10});
                p.drawPolygon(tri);
            };
            head(250, -1);
            head(70, -1);
        } else {
            const QColor green = ui::Theme::color(ui::Role::UpdateCurrent);
            p.setPen(QPen(green, 6));
            p.drawEllipse(box);
            QPainterPath tick;
            // The tick's points are fractions of the box, so they follow its size: with the 68 px
            // box at 6, this start lies at about (25, 41).
            tick.moveTo(box.left() + box.width() * 0.28, box.top() + box.height() * 0.52);
            tick.lineTo(box.left() + box.width() * 0.44, box.top() + box.height() * 0.68);
            tick.lineTo(box.left() + box.width() * 0.73, box.top() + box.height() * 0.36);
            p.setPen(QPen(green, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(tick);
        }
    }

private:
    bool m_available = false;
};

// A white downward arrow into a tray: the "download" symbol of the install button.
static QIcon downloadIcon()
{
    QPixmap pm(40, 40);
    // A new pixmap's content is undefined until it is filled; transparent lets the button's colour
    // show around the arrow.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(20, 6), QPointF(20, 26));
    p.drawPolyline(QPolygonF({QPointF(12, 18), QPointF(20, 26), QPointF(28, 18)}));
    p.drawPolyline(QPolygonF({QPointF(8, 28), QPointF(8, 34), QPointF(32, 34), QPointF(32, 28)}));
    return QIcon(pm);
}

// The page's two blue buttons: the kit's filled button in the link colour,
// as tall and wide as their minimum sizes say.
static ui::ButtonShape blueButtonShape()
{
    return ui::ButtonShape()
        .tall(0)
        .plainWidth()
        .roles(ui::Role::Link, ui::Role::OnPrimary)
        .pad(0, 22)
        .caption(ui::Theme::Size::Field, ui::Theme::Weight::SemiBold)
        .hover(ui::Role::LinkHover)
        .pressed(ui::Role::LinkPressed);
}

UpdateManagerPage::UpdateManagerPage(std::shared_ptr<platform::UpdateEngine> engine, QUrl feedUrl,
                                     std::function<void()> skip, QWidget *parent)
    : QWidget(parent), m_engine(std::move(engine)), m_feed(std::move(feedUrl)), m_skip(std::move(skip))
{
    setObjectName(QStringLiteral("UpdateManagerPage"));
    // The page fills itself with the palette's Window colour, set to white below, so nothing
    // behind it shows through.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *header = new ui::PageHeader(QStringLiteral("Software Updates"), false, this);
    lay->addWidget(header);
    // Shares the spare height with the stretch of 2 at the end: of 300 free pixels 100 go above
    // the content and 200 below, which keeps it above the middle.
    lay->addStretch(1);

    m_icon = new UpdateStatusIcon(this);
    lay->addWidget(m_icon, 0, Qt::AlignHCenter);
    lay->addSpacing(24);

    ui::AppText::Style st;
    st.fontSize = 18;
    st.weight = 500;
    st.align = Qt::AlignCenter;
    st.wrap = true;
    m_statusText = new ui::AppText(m_status, st, this);
    m_statusText->setObjectName(QStringLiteral("updateStatus"));
    lay->addWidget(centredTextRow(m_statusText, 640, this));
    lay->addSpacing(32);

    // "&&" is a plain "&" on a button ("&" alone would mark a shortcut letter).
    m_install = new ui::PrimaryButton(QStringLiteral("Install && Restart Now"), this, [this] { applyUpdate(); }, blueButtonShape());
    m_install->setObjectName(QStringLiteral("installButton"));
    m_install->setIcon(downloadIcon());
    m_install->setIconSize(QSize(22, 22));
    m_install->setMinimumSize(200, 50);
    lay->addWidget(m_install, 0, Qt::AlignHCenter);
    lay->addSpacing(12);

    const ui::ButtonShape skipShape =
        ui::LinkButton::defaultShape().corners(-1).pad(8, 16).caption(ui::Theme::Size::Medium).underlinedOnHover();
    m_skipButton = new ui::LinkButton(QStringLiteral("Skip for now"), this, {}, skipShape);
    m_skipButton->setFlat(true);
    // An empty m_skip is allowed and makes the click do nothing; calling an empty std::function
    // would throw.
    connect(m_skipButton, &QPushButton::clicked, this, [this] {
        if (m_skip)
            m_skip();
    });
    lay->addWidget(m_skipButton, 0, Qt::AlignHCenter);

    m_continue = new ui::PrimaryButton(QStringLiteral("Continue to App"), this, {}, blueButtonShape());
    m_continue->setMinimumSize(200, 50);
    // Does the same as the skip button. refresh() never shows the two together: this one is for
    // when no update is offered.
    connect(m_continue, &QPushButton::clicked, this, [this] {
        if (m_skip)
            m_skip();
    });
    lay->addWidget(m_continue, 0, Qt::AlignHCenter);

    m_spinner = new ui::RingSpinner(ui::Theme::color(ui::Role::Link), this, 40, 4, 1200);
    lay->addWidget(m_spinner, 0, Qt::AlignHCenter);
    lay->addStretch(2);

    // Must come after the last widget is made, since refresh() uses them all and their pointers
    // have no initial value. It runs before the check so that the page starts from the "Checking"
    // state and an answer is drawn over it, not the other way round.
    refresh();
    checkForUpdates();
}

// Shows one of three sets: the spinner alone while updating, install and skip when a version is
// offered, and otherwise the continue button. The last case includes a check still under way, so
// the user can leave without waiting for the answer.
void UpdateManagerPage::refresh()
{
    m_icon->setAvailable(m_available);
    m_statusText->setText(m_status);
    m_install->setVisible(m_available && !m_updating);
    m_skipButton->setVisible(m_available && !m_updating);
    m_spinner->setVisible(m_updating);
    m_continue->setVisible(!m_available && !m_updating);
}

void UpdateManagerPage::checkForUpdates()
{
    // Without an engine there is nothing to ask, and the page settles on the same text as when no
    // update is offered.
    if (!m_engine) {
        m_status = QStringLiteral("Your application is up to date.");
        refresh();
        return;
    }
    // The callback uses this page, so it must not run once the page is destroyed; the page is
    // handed over as the owner of the request.
    m_engine->isUpdateAvailable(m_feed, this, [this](const platform::UpdateCheck &c) {
        // A failed check reads like "no update" on the page; the reason goes to the log only.
        if (c.failed()) {
            qCWarning(lcShell).noquote() << QStringLiteral("Velopack Check Error: ") + c.error;
            m_available = false;
            m_status = QStringLiteral("Your application is up to date.");
        } else {
            qCInfo(lcShell).noquote() << QStringLiteral("available : ") + (c.available ? QStringLiteral("true") : QStringLiteral("false"));
            m_available = c.available;
            m_status = c.available ? QStringLiteral("A new version is available!") : QStringLiteral("Your application is up to date.");
        }
        refresh();
    });
}

void UpdateManagerPage::applyUpdate()
{
    // Ignores a second request while one is running.
    if (m_updating || !m_engine)
        return;
    // Set before the engine is called, so that a callback, however early, finds the flag set and
    // its reset is not overwritten.
    m_updating = true;
    m_status = QStringLiteral("Downloading and applying update...");
    refresh();
    // Every call of this callback is taken as a failure. m_available stays true, so refresh()
    // brings the install and skip buttons back and the user can try again.
    m_engine->updateAndRestart(m_feed, this, [this](const QString &error) {
        m_updating = false;
        m_status = QStringLiteral("Update failed: ") + error;
        refresh();
    });
}

} // namespace orvane::shell
