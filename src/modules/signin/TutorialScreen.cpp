#include "TutorialScreen.h"

#include "Art.h"
#include "LoginScreen.h"
#include "Widgets.h"
#include "ui/DrawnAhead.h"
#include "ui/kit/Kit.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace orvane::signin {

using ui::AppText;

const QList<TutorialSlide> &tutorialSlides()
{
    static const QList<TutorialSlide> slides = {
        {1, QStringLiteral("CONSTRUCTION PROGRESS"), QStringLiteral("Central Database for Drawings"),
         QStringLiteral("Quality Checks"), QStringLiteral("Raw Material Consumption")},
        {2, QStringLiteral("GOVERNMENT COMPLIANCE'S"), QStringLiteral("Compliance Tracking"),
         QStringLiteral("Pre-Defined Necessary Compliances"), QStringLiteral("Premium Calculations")},
        {3, QStringLiteral("GOVERNMENT COMPLIANCE'S"), QStringLiteral("Issue Digital Purchase Orders"),
         QStringLiteral("Auto Account Reconciliation"), QStringLiteral("Vendor Application")},
        {4, QStringLiteral("SALES MANAGEMENT"), QStringLiteral("Sale Booking Form"),
         QStringLiteral("Digital Payment Structure"), QStringLiteral("Digital Agreement & Allotment.")},
        {5, QStringLiteral("CONTRACTOR MANAGEMENT"), QStringLiteral("Issue Digital Work Orders"),
         QStringLiteral("Project Estimation"), QStringLiteral("Account Reconciliation.")},
        {6, QStringLiteral("ACCOUNTING MANAGEMENT"), QStringLiteral("Payment Reconciliations"),
         QStringLiteral("Real-Time Cost of Project"), QStringLiteral("Bank Integration")},
    };
    return slides;
}

namespace {

// The slide's picture, corners rounded 5 px, drawn ahead as soon as the layout
// gives it its size, so that the first paint only copies it.
class SlidePicture : public QWidget {
public:
    SlidePicture(int index, QWidget *parent)
        : QWidget(parent), m_art([index](QSize pixels, qreal dpr) { return art::slidePicture(index, pixels, 5 * dpr); })
    {
        setObjectName(QStringLiteral("slidePicture"));
        setFixedHeight(400);
    }

    // Starts drawing the picture for its present size. A picture outside the
    // carousel's view waits unless `evenOutOfView` (it is about to slide in).
    void prepare(bool evenOutOfView = false)
    {
        if (evenOutOfView || inCarouselView())
            m_art.prepare(size() * devicePixelRatioF(), devicePixelRatioF());
    }

protected:
    void resizeEvent(QResizeEvent *) override { prepare(); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).drawImage(QPointF(0, 0), m_art.picture(size() * devicePixelRatioF(), devicePixelRatioF()));
    }

private:
    // Whether the picture lies in the carousel's view where the carousel placed
    // its slide (it can be asked before anything is shown).
    bool inCarouselView() const
    {
        const QWidget *slide = parentWidget();
        const QWidget *carousel = slide ? slide->parentWidget() : nullptr;
        return !carousel || geometry().translated(slide->pos()).intersects(carousel->rect());
    }

    ui::DrawnAhead m_art;
};

// A slide's empty margin on either side: all a neighbouring slide shows of itself.
constexpr int slideSideMargin = 50;

QWidget *buildSlide(int index, const TutorialSlide &s, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QStringLiteral("tutorialSlide"));
    auto *lay = new QVBoxLayout(w);
    lay->setContentsMargins(slideSideMargin, 0, slideSideMargin, 0);
    lay->setSpacing(6);
    lay->addStretch();
    lay->addWidget(new SlidePicture(index, w));
    lay->addSpacing(14);
    AppText::Style head;
    head.fontSize = 16;
    head.weight = 700;
    head.align = Qt::AlignCenter;
    lay->addWidget(new AppText(s.header, head, w));
    AppText::Style line;
    line.fontSize = 16;
    line.align = Qt::AlignCenter;
    for (const QString &t : {s.subheader1, s.subheader2, s.subheader3})
        lay->addWidget(new AppText(t, line, w));
    lay->addStretch();
    return w;
}

} // namespace

TutorialCarousel::TutorialCarousel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TutorialCarousel"));
    setFixedHeight(600);
    // A slide is made when its content first comes into view: the first page
    // makes one of the six (its neighbours show only their empty margins).
    m_slides.resize(tutorialSlides().size());
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TutorialCarousel::advance);
    m_anim = new QVariantAnimation(this);
    m_anim->setDuration(slideMs);
    m_anim->setStartValue(0.0);
    m_anim->setEndValue(1.0);
    m_anim->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_progress = v.toReal();
        place();
    });
    connect(m_anim, &QVariantAnimation::finished, this, [this] {
        m_current = (m_current + 1) % int(m_slides.size());
        m_progress = 0;
        place();
    });
    place();
}

void TutorialCarousel::advance()
{
    if (m_anim->state() == QAbstractAnimation::Running)
        return;
    // The next slide's picture is drawn while the first frames move the slides.
    const int next = (m_current + 1) % int(m_slides.size());
    if (auto *picture = slideWidget(next)->findChild<QWidget *>(QStringLiteral("slidePicture")))
        static_cast<SlidePicture *>(picture)->prepare(true);
    m_anim->start();
}

void TutorialCarousel::place()
{
    const int n = int(m_slides.size());
    const qreal pageW = width() * 0.8;
    const qreal left = (width() - pageW) / 2.0;
    for (int i = 0; i < n; ++i) {
        // Position relative to the current page, wrapped into -2 .. n-3.
        int rel = ((i - m_current) % n + n) % n;
        if (rel > n - 3)
            rel -= n;
        const qreal x = left + (rel - m_progress) * pageW;
        const bool inView = x + pageW > 0 && x < width();
        const bool contentInView = x + pageW - slideSideMargin > 0 && x + slideSideMargin < width();
        if (!contentInView && !m_slides[i])
            continue;
        QWidget *s = slideWidget(i);
        s->setGeometry(qRound(x), 0, qRound(pageW), height());
        s->setVisible(inView);
    }
}

QWidget *TutorialCarousel::slideWidget(int index)
{
    if (index < 0 || index >= m_slides.size())
        return nullptr;
    if (!m_slides[index])
        m_slides[index] = buildSlide(index, tutorialSlides()[index], this);
    return m_slides[index];
}

void TutorialCarousel::resizeEvent(QResizeEvent *) { place(); }

void TutorialCarousel::showEvent(QShowEvent *) { m_timer.start(); }

void TutorialCarousel::hideEvent(QHideEvent *)
{
    m_timer.stop();
}

void TutorialCarousel::paintEvent(QPaintEvent *)
{
    // Page dots under the slides.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int n = int(m_slides.size());
    const int active = m_progress > 0.5 ? (m_current + 1) % n : m_current;
    const qreal gap = 16;
    qreal x = width() / 2.0 - (n - 1) * gap / 2.0;
    for (int i = 0; i < n; ++i, x += gap) {
        p.setPen(Qt::NoPen);
        p.setBrush(ui::Theme::color(i == active ? ui::Role::Ink : ui::Role::SignInTutorialDot));
        p.drawEllipse(QPointF(x, height() - 14), i == active ? 4.5 : 3.5, i == active ? 4.5 : 3.5);
    }
}

TutorialScreen::TutorialScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TutorialScreen"));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    whitePage(this)->addLayout(row);

    m_formPane = new QWidget(this);
    auto *paneLay = new QVBoxLayout(m_formPane);
    paneLay->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(m_formPane);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made in the scroll area's viewport, where it is shown, so that the form
    // is not restyled once more when the scroll area takes it.
    m_formColumn = new QWidget(m_scroll->viewport());
    m_formColumn->setObjectName(QStringLiteral("formColumn"));
    ui::setLook(m_formColumn, ui::Look(QStringLiteral("#formColumn")).fill(ui::Role::Surface));
    auto *colLay = new QVBoxLayout(m_formColumn);
    colLay->setContentsMargins(70, 8, 70, 8);
    colLay->addStretch();
    m_login = new LoginScreen(m_formColumn);
    colLay->addWidget(m_login);
    colLay->addStretch();
    m_scroll->setWidget(m_formColumn);
    paneLay->addWidget(m_scroll);
    row->addWidget(m_formPane);

    m_carouselPane = new QWidget(this);
    m_carouselPane->setObjectName(QStringLiteral("carouselPane"));
    // The carousel's height decides whether it is shown (applyLayout); it
    // never makes the window taller.
    m_carouselPane->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    auto *carLay = new QVBoxLayout(m_carouselPane);
    carLay->setContentsMargins(0, 0, 0, 0);
    carLay->addStretch();
    m_carousel = new TutorialCarousel(m_carouselPane);
    carLay->addWidget(m_carousel);
    carLay->addStretch();
    row->addWidget(m_carouselPane, 1);
    applyLayout();
}

void TutorialScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    applyLayout();
}

void TutorialScreen::applyLayout()
{
    // The form keeps its state when the layout changes: only the panes move.
    // The carousel stands beside the form in a window wider than 600 px that
    // is tall enough for it; a shorter one shows the form alone, which scrolls.
    const bool wide = width() > narrowMax && height() >= m_carousel->height();
    m_wide = wide;
    auto *colLay = static_cast<QVBoxLayout *>(m_formColumn->layout());
    if (wide) {
        m_formPane->setFixedWidth(600);
        colLay->setContentsMargins(70, 8, 70, 8);
        m_carouselPane->show();
    } else {
        m_formPane->setMinimumWidth(0);
        m_formPane->setMaximumWidth(QWIDGETSIZE_MAX);
        const int side = qBound(16, (width() - 460) / 2, 70);
        colLay->setContentsMargins(side, 8, side, 8);
        m_carouselPane->hide();
    }
    // The panes take their places for this width now, not after the next paint.
    if (layout())
        layout()->activate();
}

} // namespace orvane::signin
