#include "WoWidgets.h"

#include "ui/CalendarDateDialog.h"
#include "ui/Seams.h"
#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QUrl>

Q_LOGGING_CATEGORY(lcWorkOrders, "orvane.workorders")

namespace orvane::workorders {

QLabel *woHeading(const QString &text, int size, QWidget *parent)
{
    ui::AppText::Style s;
    s.fontSize = size;
    s.weight = 700;
    s.align = Qt::AlignCenter;
    return new ui::AppText(text, s, parent);
}

void woWhite(QScrollArea *scroll)
{
    // Style sheets are in use around these screens, so the colour comes from a rule, not the palette.
    QWidget *viewport = scroll->viewport();
    viewport->setObjectName(QStringLiteral("woScrollViewport"));
    viewport->setStyleSheet(QStringLiteral("#woScrollViewport{background:#fff;}"));
    if (QWidget *content = scroll->widget()) {
        if (content->objectName().isEmpty())
            content->setObjectName(QStringLiteral("woScrollContent"));
        content->setAttribute(Qt::WA_StyledBackground);
        content->setStyleSheet(QStringLiteral("#%1{background:#fff;}").arg(content->objectName()));
    }
}

QWidget *woDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:#d6d6d6;border:none;"));
    return line;
}

QWidget *woFormRow(const QString &label, QWidget *field, QWidget *parent, int labelWidth)
{
    auto *row = new QWidget(parent);
    auto *lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 6, 0, 6);
    lay->setSpacing(12);
    ui::AppText::Style s;
    s.fontSize = 16;
    s.weight = 600;
    s.wrap = true;
    auto *text = new ui::AppText(label, s, row);
    text->setFixedWidth(labelWidth);
    lay->addWidget(text, 0, Qt::AlignVCenter);
    field->setParent(row);
    lay->addWidget(field, 1);
    return row;
}

static const char kFieldStyle[] =
    "QLineEdit{border:1px solid #9e9e9e;border-radius:6px;padding:6px 34px 6px 10px;background:#fff;font-size:15px;}"
    "QLineEdit:focus{border:1.5px solid #000;}";

TapField::TapField(const QString &hint, QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setPlaceholderText(hint);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(42);
    setStyleSheet(QString::fromLatin1(kFieldStyle));
    setAccessibleName(hint);
}

void TapField::setArrowShown(bool shown)
{
    m_arrow = shown;
    update();
}

void TapField::mousePressEvent(QMouseEvent *e)
{
    QLineEdit::mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        Q_EMIT tapped();
}

void TapField::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        Q_EMIT tapped();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TapField::paintEvent(QPaintEvent *e)
{
    QLineEdit::paintEvent(e);
    if (!m_arrow)
        return;
    QPainter p(this);
    const QPixmap arrow = ui::iconPixmap(QStringLiteral("chevron-down"), 22, QColor(0x42, 0x42, 0x42));
    p.drawPixmap(width() - 30, (height() - 22) / 2, arrow);
}

QPushButton *inviteButton(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QStringLiteral("inviteButton"));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(36);
    b->setStyleSheet(QStringLiteral("QPushButton{border:1px solid #000;border-radius:8px;background:#fff;padding:4px 14px;"
                                    "font-weight:700;font-size:14px;color:#000;}QPushButton:hover{background:#f2f2f2;}"));
    return b;
}

void openInvitation(const QString &link)
{
    if (link.isEmpty())
        return;
    const QUrl url(link);
    if (!ui::SystemOpener::open(url))
        qCInfo(lcWorkOrders) << "Could not launch";
}

QPushButton *blackBar(const QString &text, QWidget *parent, int height)
{
    auto *b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(height);
    b->setStyleSheet(QStringLiteral("QPushButton{background:#000;color:#fff;border:none;font-size:16px;font-weight:600;}"
                                    "QPushButton:disabled{background:#8a8a8a;color:#eee;}"));
    return b;
}

WoStepIndicator::WoStepIndicator(int current, QWidget *parent) : QWidget(parent), m_current(current)
{
    setObjectName(QStringLiteral("woSteps"));
    setMinimumHeight(64);
}

void WoStepIndicator::paintEvent(QPaintEvent *)
{
    static const char *const names[] = {"WO Type", "Items Details", "Review"};
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = qMin(width(), 560);
    const int left = (width() - w) / 2;
    const int r = 11;
    const int cy = 18;
    const qreal gap = (w - 2 * 50) / 2.0;
    QFont f(ui::appFontFamily());
    f.setPixelSize(13);
    p.setFont(f);
    for (int i = 0; i < 3; ++i) {
        const QPointF c(left + 50 + gap * i, cy);
        if (i < 2) {
            p.setPen(QPen(Qt::black, 1.5));
            p.drawLine(QPointF(c.x() + r, cy), QPointF(c.x() + gap - r, cy));
        }
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(i == m_current ? QBrush(Qt::black) : QBrush(Qt::white));
        p.drawEllipse(c, r, r);
        p.setPen(Qt::black);
        const QRectF label(c.x() - 60, cy + r + 6, 120, 20);
        QFont lf = f;
        lf.setWeight(i == m_current ? QFont::Bold : QFont::Normal);
        p.setFont(lf);
        p.drawText(label, Qt::AlignHCenter | Qt::AlignTop, QString::fromLatin1(names[i]));
    }
}

void pickDate(QWidget *context, const QDate &first, const QDate &initial, const QDate &last,
                        std::function<void(std::optional<QDate>)> done)
{
    ui::CalendarDateDialog::show(context, first, initial, last,
                                 [done = std::move(done)](std::optional<QDate> d) { done(d); });
}

} // namespace orvane::workorders
