#include "ui/FailurePanel.h"

#include "ui/kit/Kit.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::ui {

namespace {
const QString kGeneral = QStringLiteral("This page could not be loaded.");
}

FailurePanel::FailurePanel(QWidget *area) : QWidget(area)
{
    setObjectName(QStringLiteral("failurePanelCover"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#failurePanelCover{background:#fff;}"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    m_panel = loadFailurePanel(kGeneral, this, &m_retry);
    lay->addWidget(m_panel);
    connect(m_retry, &QPushButton::clicked, this, [this] {
        auto retry = m_onRetry;
        // Gone from the area at once: a new failure lays a new panel.
        hide();
        setParent(nullptr);
        deleteLater();
        if (retry)
            retry();
    });
    area->installEventFilter(this);
    setGeometry(area->rect());
}

FailurePanel *FailurePanel::of(QWidget *area)
{
    return area ? area->findChild<FailurePanel *>(QStringLiteral("failurePanelCover"), Qt::FindDirectChildrenOnly) : nullptr;
}

FailurePanel *FailurePanel::cover(QWidget *area, const RoadFailure &failure, std::function<void()> retry, const QString &message)
{
    if (!area)
        return nullptr;
    FailurePanel *panel = of(area);
    if (!panel)
        panel = new FailurePanel(area);
    panel->m_onRetry = std::move(retry);
    if (auto *text = panel->m_panel->findChild<AppText *>(QString(), Qt::FindDirectChildrenOnly))
        text->setText(message.isEmpty() ? kGeneral : message);
    setLoadFailureDetail(panel->m_panel, RequestRoad::failureText(failure));
    panel->setGeometry(area->rect());
    panel->raise();
    panel->show();
    return panel;
}

void FailurePanel::uncover(QWidget *area)
{
    if (FailurePanel *panel = of(area)) {
        panel->hide();
        panel->setParent(nullptr);
        panel->deleteLater();
    }
}

bool FailurePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

} // namespace orvane::ui
