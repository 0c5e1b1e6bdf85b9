/*
 * Holds the building blocks the sign-in pages share: page background, title bar, captioned text
 * field, profile picture, text link and passing messages. The field recolours its caption from two
 * sources, text changes and focus events. The profile picture runs on a small state of file name,
 * loaded image, loading flag and ticket: setFileName() changes it and starts a fetch, the answer
 * updates it, and painting picks what to draw from it. The free functions build on the same kit
 * texts and looks.
 */
#include "Widgets.h"

#include "Art.h"
#include "core/Settings.h"
#include "ui/ImageCache.h"
#include "ui/Look.h"
#include "ui/Alerts.h"
#include "ui/FocusRing.h"
#include "ui/PlainText.h"
#include "ui/RequestRoad.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// The category is defined here once; VerifyOtpScreen.cpp declares it and logs under the same name.
Q_LOGGING_CATEGORY(lcSigninUi, "orvane.signin")

namespace orvane::signin {

// The page must not have a layout yet, since the new one installs itself on it. The page owns the
// layout; the caller just fills it.
QVBoxLayout *whitePage(QWidget *page)
{
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, Qt::white);
    page->setPalette(pal);
    auto *lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    return lay;
}

QList<ui::Look> iconPushButtonLook(qreal radius, ui::Role ink, ui::Role hover)
{
    return ui::LinkButton::look(ui::LinkButton::defaultShape().corners(radius).pad(-1, -1).hover(hover), ink);
}

// ---- BlackAppBar ----

BlackAppBar::BlackAppBar(const QString &title, bool showBack, int titleSize, QWidget *parent)
    : ui::HeaderBar(title, false, barLook(titleSize), parent)
{
    setObjectName(QStringLiteral("BlackAppBar"));
    titleText()->setObjectName(QString());
    // Without the arrow m_back stays null, so users of backButton() must expect that.
    if (showBack) {
        m_back = roundBack(art::icon(art::Icon::Back, ui::Theme::color(ui::Role::OnPrimary), 24), 24, 40, ui::Role::SignInBackHover, this);
        setBack(m_back);
    }
}

ui::HeaderBar::Look BlackAppBar::barLook(int titleSize)
{
    // Equal room on both sides keeps the title centred with or without the arrow.
    Look look;
    look.margins = QMargins(8, 0, 8, 0);
    look.spacing = -1;
    look.sides = Look::Sides::Fixed;
    look.sideWidth = 48;
    look.titlePx = titleSize;
    return look;
}

// ---- LabelledField ----

LabelledField::LabelledField(const QString &label, const QString &hint, QWidget *parent) : QWidget(parent)
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    ui::AppText::Style cs;
    cs.fontSize = 13;
    cs.color = ui::Theme::color(ui::Role::SignInCaption);
    m_caption = new ui::AppText(label, cs, this);
    m_caption->setFixedHeight(16);
    lay->addWidget(m_caption);
    m_field = new ui::FloatTextInputField(label, hint, this);
    lay->addWidget(m_field);
    m_error = ui::plainLabel(QString(), this);
    m_error->setObjectName(QStringLiteral("fieldError"));
    ui::setLook(m_error, ui::Look().ink(ui::Role::DeepDanger).font(ui::Theme::Size::Caption));
    m_error->setWordWrap(true);
    m_error->hide();
    lay->addWidget(m_error);
    m_field->setErrorLabel(m_error);
    // QLineEdit has a signal for changed text but none for focus, so focus is watched through an
    // event filter.
    m_field->installEventFilter(this);
    connect(m_field, &QLineEdit::textChanged, this, [this] { updateCaption(); });
    updateCaption();
}

// Text left in a hidden label does not count as an error.
QString LabelledField::errorText() const { return m_error->isVisibleTo(this) ? m_error->text() : QString(); }

bool LabelledField::eventFilter(QObject *obj, QEvent *ev)
{
    // The filter sees the event before the field does. Waiting one turn of the event loop lets the
    // field finish its focus change before hasFocus() is asked. The event itself is passed on, as
    // the field still needs it.
    if (obj == m_field && (ev->type() == QEvent::FocusIn || ev->type() == QEvent::FocusOut))
        QTimer::singleShot(0, this, [this] { updateCaption(); });
    return QWidget::eventFilter(obj, ev);
}

void LabelledField::updateCaption()
{
    // The caption keeps its room so the form does not jump when it appears.
    const bool floating = !m_field->text().isEmpty() || m_field->hasFocus();
    // The present style is copied and just its colour changed, so font size and the rest stay as
    // the constructor set them.
    ui::AppText::Style s = m_caption->style();
    s.color = floating ? ui::Theme::color(ui::Role::SignInCaption) : QColor(Qt::transparent);
    m_caption->setStyle(s);
}

// ---- ProfileAvatar ----

ProfileAvatar::ProfileAvatar(Look look, QWidget *parent)
    : QWidget(parent), m_look(look), m_placeholder([](QSize pixels, qreal) { return art::profilePlaceholder(pixels.width()); })
{
    setObjectName(QStringLiteral("ProfileAvatar"));
    // sizeHint() depends on m_look, which the initialiser list has set by now.
    setFixedSize(sizeHint());
}

// Just the header look without a file name paints the placeholder, so it is prepared for that case
// alone. The size is in device pixels: a side of 100 at a ratio of 2 asks for 200 x 200, the same
// size paintEvent() asks for.
void ProfileAvatar::resizeEvent(QResizeEvent *)
{
    if (m_look == Look::Header && m_fileName.isEmpty())
        m_placeholder.prepare(QSize(side(), side()) * devicePixelRatioF(), devicePixelRatioF());
}

QSize ProfileAvatar::sizeHint() const { return m_look == Look::Header ? QSize(100, 100) : QSize(80, 80); }

void ProfileAvatar::setFileName(const QString &fileName)
{
    // The same name is skipped while its picture is shown or on its way. After a failed load
    // neither holds, so setting the name again tries once more.
    if (fileName == m_fileName && (hasPicture() || m_loading))
        return;
    m_fileName = fileName;
    m_picture = {};
    m_failed = false;
    m_loading = false;
    const quint64 ticket = ++m_ticket; // an answer for an earlier name is dropped
    // The ticket has been raised already, so clearing the name also discards a picture still being
    // fetched.
    if (fileName.isEmpty()) {
        update();
        return;
    }
    const QUrl url = Settings::instance().mediaUrl(QStringLiteral("userfiles"), fileName);
    // Set before the fetch, so that a callback running inside fetch() could clear it and not be
    // overwritten afterwards.
    m_loading = true;
    ui::ImageCache::instance().fetch(url, this, [this, ticket](const QImage &img) {
        if (ticket != m_ticket)
            return;
        m_loading = false;
        if (img.isNull()) {
            qCInfo(lcSigninUi) << "profile picture could not be loaded";
            m_failed = true;
        } else {
            // 160 is twice the 80 px at which the circle is painted, which leaves detail for
            // screens with a ratio of 2.
            m_picture = art::circular(img, 160);
        }
        update();
    });
    update();
}

// The order of the cases matters. A loaded picture wins in both looks; without one the drawer look
// shows the person whether the name is empty, loading or failed. The header look shows its
// placeholder for an empty name and the outlined circle otherwise.
void ProfileAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int d = side();
    // The largest square that fits, centred: a widget of 100 x 80 gives d = 80 and a box starting
    // at (10, 0).
    const QRectF box((width() - d) / 2.0, (height() - d) / 2.0, d, d);
    if (!m_picture.isNull() && d > 0) {
        // A loaded picture is the 80 px circle, centred in the widget.
        const QRectF circle(box.center().x() - 40, box.center().y() - 40, 80, 80);
        p.drawImage(circle, m_picture);
        return;
    }
    if (m_look == Look::Drawer) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(box);
        const qreal s = 40;
        art::paintIcon(p, art::Icon::Person, QRectF(box.center().x() - s / 2, box.center().y() - s / 2, s, s), Qt::black);
        return;
    }
    if (m_fileName.isEmpty()) {
        p.drawImage(QPoint((width() - d) / 2, (height() - d) / 2),
                    m_placeholder.picture(QSize(d, d) * devicePixelRatioF(), devicePixelRatioF()));
        return;
    }
    // Waiting for the picture, or it failed: an empty circle keeps its place.
    const QRectF circle(box.center().x() - 40, box.center().y() - 40, 80, 80);
    p.setPen(QPen(ui::Theme::color(ui::Role::SignInPictureOutline), 1));
    p.setBrush(ui::Theme::color(ui::Role::Tint));
    p.drawEllipse(circle);
}

// ---- TextLink ----

TextLink::TextLink(const QString &text, int fontSize, QWidget *parent) : QLabel(text, parent)
{
    setObjectName(QStringLiteral("TextLink"));
    ui::makePlain(this);
    setCursor(Qt::PointingHandCursor);
    QFont f(ui::appFontFamily());
    f.setPixelSize(fontSize);
    f.setUnderline(true);
    setFont(f);
    ui::setLook(this, ui::Look().ink(ui::Role::Ink));
    // A link Tab reaches and Enter follows, which a screen reader calls a link.
    ui::FocusRing::makeTappable(this, [this] { Q_EMIT clicked(); });
}

void TextLink::mouseReleaseEvent(QMouseEvent *e)
{
    QLabel::mouseReleaseEvent(e);
    // Letting go outside the label cancels the click, as it does on a button.
    if (rect().contains(e->position().toPoint()))
        Q_EMIT clicked();
}

ui::AppText *wholeText(const QString &text, const ui::AppText::Style &style, QWidget *parent)
{
    auto *t = new ui::AppText(text, style, parent);
    // Measured on the finished widget, so the width belongs to the font the style gave it. The 2
    // px are spare room against rounding.
    t->setMinimumWidth(t->fontMetrics().horizontalAdvance(text) + 2);
    return t;
}

// The message is wrapped as a server failure so that it takes its text from failureText(), the
// same place that words failed requests.
void showServerMessage(QWidget *context, const QString &msg)
{
    ui::RoadFailure f;
    f.kind = ui::RoadFailure::ServerError;
    f.message = msg;
    ui::MessageAlert::show(context, ui::RequestRoad::failureText(f));
}

// ---- snack bar ----

void showSnackBar(QWidget *context, const QString &text, int ms)
{
    if (!context)
        return;
    // The bar is a child of the top-level window, so it lies over the page and outlives a page
    // that is replaced meanwhile.
    QWidget *window = context->window();
    auto *bar = ui::plainLabel(text, window);
    bar->setObjectName(QStringLiteral("SnackBar"));
    ui::setLook(bar, ui::Look(QStringLiteral("QLabel"))
                         .fill(ui::Role::Snack)
                         .ink(ui::Role::OnPrimary)
                         .font(ui::Theme::Size::Body)
                         .padding(14, 24)
                         .radius(4));
    bar->adjustSize();
    // At least 320 px wide, but with 16 px left free on both sides, and the window limit wins. A
    // text of 200 px gets 320 in a window of 400, and 268 in a window of 300.
    const int w = qMin(window->width() - 32, qMax(bar->width(), 320));
    bar->setFixedWidth(w);
    bar->move((window->width() - w) / 2, window->height() - bar->height() - 24);
    bar->show();
    bar->raise();
    // The bar is the timer's context: if the window is destroyed first, the timer has nothing left
    // to call.
    QTimer::singleShot(ms, bar, &QObject::deleteLater);
}

} // namespace orvane::signin
