/*
 * Builds the dialog button and the captioned panel shared by the account screens, and registers
 * the module's icon resource. The panel's constructor reserves the space that paintEvent() draws
 * in, so the margins and the drawing coordinates must change together.
 */
#include "modules/accounts/AccountsWidgets.h"

#include "ui/kit/Kit.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Q_INIT_RESOURCE cannot be used inside a namespace, hence this small function at global scope.
static void initAccountIcons() { Q_INIT_RESOURCE(accountsicons); }

namespace orvane::accounts {

void ensureAccountIcons()
{
    // A local static is initialised once, on the first call, so later calls do no work.
    static const bool once = [] {
        initAccountIcons();
        return true;
    }();
    Q_UNUSED(once);
}

QPushButton *dialogButton(const QString &caption, QWidget *parent, std::function<void()> onTap)
{
    return new ui::PrimaryButton(caption, parent, std::move(onTap),
                                 ui::ButtonShape()
                                     .tall(40)
                                     .plainWidth()
                                     .corners(ui::Theme::Metric::SmallButtonRadius)
                                     .pad(-1, -1)
                                     .caption(15));
}

CaptionPanel::CaptionPanel(const QString &caption, QWidget *parent) : QWidget(parent), m_caption(caption)
{
    auto *lay = new QVBoxLayout(this);
    // Room above the panel's edge for the caption's tab.
    lay->setContentsMargins(1, 26, 1, 1);
    m_body = new QWidget(this);
    lay->addWidget(m_body);
}

void CaptionPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixels centre the 1-pixel outline on the pixel grid. The top edge at 13.5 is half
    // the tab's height of 27, so the tab straddles it.
    const QRectF panel = QRectF(rect()).adjusted(0.5, 13.5, -0.5, -0.5);
    p.setPen(QPen(ui::Theme::color(ui::Role::Outline), 1));
    p.setBrush(palette().base());
    p.drawRoundedRect(panel, 10, 10);
    QFont f = font();
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    const QFontMetrics fm(f);
    // The 16 extra pixels leave 8 on each side: a caption 100 wide gets a tab of 116.
    const QRectF tab(18, 0, fm.horizontalAdvance(m_caption) + 16, 27);
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    // Drawn after the panel so that the tab covers the outline beneath it.
    p.drawRoundedRect(tab, 6, 6);
    p.setPen(Qt::white);
    p.drawText(tab, Qt::AlignCenter, m_caption);
}

} // namespace orvane::accounts
