/*
 * Lays an opaque panel with a message and a retry button over a widget whose content failed to
 * load. The panel is a direct child of that area, found again by its object name, so cover()
 * reuses one that is already there, and an event filter keeps it at the area's size. Where covered
 * areas lie inside one another, inner panels wait hidden under the outer one until it goes.
 */
#include "ui/FailurePanel.h"

#include "ui/Theme.h"
#include "ui/kit/Kit.h"

#include <QEvent>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::ui {

namespace {
const QString kGeneral = QStringLiteral("This page could not be loaded.");
}

FailurePanel::FailurePanel(QWidget *area) : QWidget(area)
{
    setObjectName(QStringLiteral("failurePanelCover"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Theme::color(Role::Surface));
    setPalette(pal);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    m_panel = loadFailurePanel(kGeneral, this, &m_retry);
    lay->addWidget(m_panel);
    connect(m_retry, &QPushButton::clicked, this, [this] {
        // Copied first, since takeAway() schedules this panel for deletion and the retry may cover
        // the area again.
        auto retry = m_onRetry;
        // Gone from the area at once: a new failure lays a new panel.
        takeAway();
        if (retry)
            retry();
    });
    area->installEventFilter(this);
    setGeometry(area->rect());
}

// Looks at direct children only: the panel of an area further in must not pass for this one's.
FailurePanel *FailurePanel::of(QWidget *area)
{
    return area ? area->findChild<FailurePanel *>(QStringLiteral("failurePanelCover"), Qt::FindDirectChildrenOnly) : nullptr;
}

FailurePanel *FailurePanel::cover(QWidget *area, const RoadFailure &failure, std::function<void()> retry, const QString &message)
{
    return cover(area, RequestRoad::failureText(failure), std::move(retry), message);
}

FailurePanel *FailurePanel::cover(QWidget *area, const QString &detail, std::function<void()> retry, const QString &message)
{
    if (!area)
        return nullptr;
    FailurePanel *panel = of(area);
    if (!panel)
        panel = new FailurePanel(area);
    panel->m_onRetry = std::move(retry);
    if (auto *text = panel->m_panel->findChild<AppText *>(QString(), Qt::FindDirectChildrenOnly))
        text->setText(message.isEmpty() ? kGeneral : message);
    setLoadFailureDetail(panel->m_panel, detail);
    panel->setGeometry(area->rect());
    panel->raise();
    // The panels of what this area holds wait under this one.
    for (FailurePanel *inner : area->findChildren<FailurePanel *>(QStringLiteral("failurePanelCover"))) {
        if (inner != panel)
            inner->hide();
    }
    // Stays hidden while a panel further out is up; showWaitingUnder() can bring it out later.
    panel->setVisible(!coveredAbove(area));
    return panel;
}

bool FailurePanel::coveredAbove(const QWidget *area)
{
    // Starts at the parent, so the area's own panel does not count. isHidden() also works before
    // the window itself is shown.
    for (const QWidget *w = area->parentWidget(); w; w = w->parentWidget()) {
        if (const FailurePanel *outer = of(const_cast<QWidget *>(w)); outer && !outer->isHidden())
            return true;
    }
    return false;
}

void FailurePanel::showWaitingUnder(QWidget *area)
{
    for (FailurePanel *inner : area->findChildren<FailurePanel *>(QStringLiteral("failurePanelCover"))) {
        if (inner->isHidden() && inner->parentWidget() && !coveredAbove(inner->parentWidget())) {
            inner->setGeometry(inner->parentWidget()->rect());
            inner->raise();
            inner->show();
        }
    }
}

void FailurePanel::takeAway()
{
    // Read before setParent() clears it. Once detached, the panel is no longer found by of(), and
    // deleteLater() lets a click that led here finish.
    QWidget *area = parentWidget();
    hide();
    setParent(nullptr);
    deleteLater();
    if (area)
        showWaitingUnder(area);
}

void FailurePanel::uncover(QWidget *area)
{
    if (FailurePanel *panel = of(area))
        panel->takeAway();
}

bool FailurePanel::eventFilter(QObject *watched, QEvent *event)
{
    // A detached panel has no parent, so late events of its former area change nothing.
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

} // namespace orvane::ui
