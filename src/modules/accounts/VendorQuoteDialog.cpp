/*
 * Shows a list of vendor names with a mark beside each, and a button across the bottom. The choice
 * itself lives with the caller: a tap goes out through m_onLine, the caller changes its own state,
 * and refreshMarks then asks m_markOf again for the mark of each line. Lines, marks and names
 * share one index, so line i is the same vendor in all three lists.
 */
#include "modules/accounts/VendorQuoteDialog.h"

#include "ui/ChoiceMarks.h"
#include "ui/TapFrame.h"
#include "ui/Theme.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::accounts {

namespace {

// Zero body and button margins together with buttonsFill let the list and the button reach the
// card's edges; the lines bring their own padding instead.
ui::CardDialog::Options vendorOptions()
{
    ui::CardDialog::Options o;
    o.title = QStringLiteral("SELECT VENDOR");
    o.titleLook = ui::CardDialog::TitleLook::HeadingRule;
    o.width = 360;
    o.radius = 8;
    o.bodyMargins = QMargins(0, 0, 0, 0);
    o.bodySpacing = 0;
    o.buttonsFill = true;
    o.buttonMargins = QMargins(0, 0, 0, 0);
    o.buttonHeight = 48;
    o.buttonFontSize = 16;
    o.objectName = QStringLiteral("VendorQuoteDialog");
    return o;
}

} // namespace

QPixmap VendorQuoteDialog::markPixmap(Mark mark, int size)
{
    if (mark == Mark::Chosen)
        return ui::choiceMarkPixmap(ui::ChoiceMark::CheckCircle, true, size);
    // The pixmap holds twice the pixels in each direction, 48 by 48 for a size of 24, while the
    // painter still works in coordinates of 0 to 24. This keeps the circle sharp on dense screens.
    const qreal dpr = 2.0;
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, size - 2, size - 2);
    if (mark == Mark::Asked) {
        // Asked before: a grey disc with a white tick.
        p.setPen(Qt::NoPen);
        p.setBrush(ui::choiceGrey());
        p.drawEllipse(r);
        QPainterPath tick;
        // The tick's corners are fractions of the disc, so it scales with the size. At 24 the disc
        // starts at 1 and is 22 wide, which puts the first point at 7.16, 12.44.
        tick.moveTo(r.left() + r.width() * 0.28, r.top() + r.height() * 0.52);
        tick.lineTo(r.left() + r.width() * 0.44, r.top() + r.height() * 0.68);
        tick.lineTo(r.left() + r.width() * 0.74, r.top() + r.height() * 0.36);
        p.setPen(QPen(Qt::white, qMax(1.5, size * 0.1), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    } else {
        // The ring is 1.92 wide at size 24 and does not go below 1.5. A pen is centred on its
        // path, so the circle is drawn in by half the ring to keep the stroke inside the disc's
        // bounds.
        const qreal ring = qMax(1.5, size * 0.08);
        p.setPen(QPen(Qt::black, ring));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
    }
    return pm;
}

VendorQuoteDialog::VendorQuoteDialog(QWidget *context, const QStringList &names, MarkOf markOf, OnLine onLine)
    : ui::CardDialog(context, vendorOptions()), m_names(names), m_markOf(std::move(markOf)), m_onLine(std::move(onLine))
{
    auto *scroll = new QScrollArea(bodyWidget());
    scroll->setObjectName(QStringLiteral("vendorList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(300);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *host = new QWidget(scroll);
    host->setObjectName(QStringLiteral("vendorHost"));
    host->setAttribute(Qt::WA_StyledBackground);
    ui::setLook(host, ui::Look(QStringLiteral("#vendorHost")).fill(ui::Role::Card));
    auto *hl = new QVBoxLayout(host);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->setSpacing(0);
    ui::AppText::Style ts;
    ts.fontSize = 16;
    ts.weight = 500;
    for (int i = 0; i < m_names.size(); ++i) {
        auto *line = new ui::TapFrame(host);
        line->setObjectName(QStringLiteral("vendorLine"));
        ui::setLook(line, ui::CardFrame::look(QStringLiteral("vendorLine"),
                                               ui::CardFrame::Shape().corners(0).outlined(ui::Role::Divider).edge(QStringLiteral("bottom"))));
        auto *ll = new QHBoxLayout(line);
        ll->setContentsMargins(16, 12, 16, 12);
        ll->setSpacing(12);
        ll->addWidget(new ui::AppText(m_names.at(i), ts, line), 1);
        auto *mark = new QLabel(line);
        mark->setObjectName(QStringLiteral("vendorMark"));
        mark->setFixedSize(markSize, markSize);
        ll->addWidget(mark);
        // The guarded pointer makes a tap do nothing once the dialog has been destroyed.
        QPointer<VendorQuoteDialog> self(this);
        line->setOnTap([self, i] {
            if (self)
                self->tapLine(i);
        });
        hl->addWidget(line);
        m_lines << line;
        m_markLabels << mark;
    }
    hl->addStretch(1);
    scroll->setWidget(host);
    body()->addWidget(scroll);
    refreshMarks();
}

VendorQuoteDialog *VendorQuoteDialog::open(QWidget *context, const QStringList &names, MarkOf markOf, OnLine onLine,
                                           std::function<void()> onRequest)
{
    auto *d = new VendorQuoteDialog(context, names, std::move(markOf), std::move(onLine));
    d->addButton(QStringLiteral("REQUEST QUOTE"), std::move(onRequest), ButtonLook::black(), true);
    d->present();
    return d;
}

QList<bool> VendorQuoteDialog::marks() const
{
    QList<bool> out;
    for (int i = 0; i < m_names.size(); ++i)
        out << (markOf(i) != Mark::Open);
    return out;
}

// The caller is told first and the marks are read afterwards, because markOf answers from the
// caller's state. A finished dialog or a line outside the list changes nothing.
bool VendorQuoteDialog::tapLine(int line)
{
    if (finished() || line < 0 || line >= m_names.size())
        return false;
    if (m_onLine)
        m_onLine(this, line);
    refreshMarks();
    return true;
}

void VendorQuoteDialog::refreshMarks()
{
    for (int i = 0; i < m_markLabels.size(); ++i) {
        const Mark m = markOf(i);
        m_markLabels.at(i)->setPixmap(markPixmap(m, markSize));
        // The mark is also kept as a number on the label, in the enum's order: 0 asked, 1 chosen,
        // 2 open.
        m_markLabels.at(i)->setProperty("mark", int(m));
    }
}

} // namespace orvane::accounts
