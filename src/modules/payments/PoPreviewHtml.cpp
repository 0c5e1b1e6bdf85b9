/*
 * Fetches the address of a purchase order's PDF and opens it in the shared viewer. Two stacks
 * share the work: the inner one switches between spinner and failure panel under the page's own
 * title bar, the outer one swaps that whole waiting page for the viewer when the answer comes. A
 * failure keeps the waiting page and offers a retry, which runs the same request again.
 */
#include "modules/payments/PoPreviewHtml.h"

#include "core/Preferences.h"
#include "ui/HeaderBar.h"
#include "modules/accounts/PoPreviewRecords.h"
#include "ui/BusyAnimation.h"
#include "ui/Navigator.h"
#include "ui/PdfViewer.h"
#include "ui/RequestRoad.h"
#include "ui/kit/Kit.h"

#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::payments {

PoPreviewHtml::PoPreviewHtml(const ProjectContext &context, const QString &orderId, const QString &poNo, QWidget *parent)
    : QWidget(parent), m_context(context), m_orderId(orderId), m_poNo(poNo)
{
    setObjectName(QStringLiteral("PoPreviewHtml"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *waiting = new QWidget(this);
    auto *wl = new QVBoxLayout(waiting);
    wl->setContentsMargins(0, 0, 0, 0);
    auto *bar = new ui::HeaderBar(title(), true, waiting);
    connect(bar, &ui::HeaderBar::backClicked, this, [this] { ui::Navigator::instance().popPage(this); });
    wl->addWidget(bar);
    auto *host = new QWidget(waiting);
    m_stack = new QStackedLayout(host);
    auto *spin = new QWidget(host);
    auto *sl = new QVBoxLayout(spin);
    sl->addWidget(new ui::RingSpinner(Qt::black, spin), 0, Qt::AlignCenter);
    m_stack->addWidget(spin);
    wl->addWidget(host, 1);
    // The outer stack has to stay the first item of the page's layout, because the answer finds it
    // again by that position. Its first widget is shown at once, so the page opens on the spinner.
    auto *outer = new QStackedLayout;
    outer->addWidget(waiting);
    lay->addLayout(outer);
    // Waits for the event loop, so the request starts after the constructor is done. With the page
    // as context, the call is dropped if the page is deleted first.
    QTimer::singleShot(0, this, [this] { wspurchaseorderpreview(); });
}

// Only the project name is put in capitals: "Green Park" with order "Po-17" gives "GREEN PARK -
// Po-17".
QString PoPreviewHtml::title() const { return m_context.projectName.toUpper() + QStringLiteral(" - ") + m_poNo; }

// The panel stays in the stack after a retry, so its existence alone does not mean that a failure
// is on screen.
bool PoPreviewHtml::failureShown() const { return m_failure && m_stack->currentWidget() == m_failure; }

void PoPreviewHtml::wspurchaseorderpreview()
{
    const FormFields fields{{QStringLiteral("user_id"), SessionService::userId()},
                            {QStringLiteral("order_id"), m_orderId},
                            {QStringLiteral("project_id"), m_context.projectId},
                            {QStringLiteral("towar_id"), m_context.towerId},
                            {QStringLiteral("user_type"), Preferences::instance().stringOr(PrefKey::userType)},
                            {QStringLiteral("mask_flag"), QStringLiteral("1")},
                            {QStringLiteral("fluter"), QStringLiteral("1")}};
    // Page 0 is the spinner. Going back to it on a retry also hides the "Retry" button while the
    // request runs.
    if (m_failure)
        m_stack->setCurrentIndex(0);
    // The page can be closed before the answer comes; the pointer is then null and both callbacks
    // return without touching it.
    QPointer<PoPreviewHtml> self(this);
    ui::RequestRoad::post(
        this, accounts::kPoStructureByOrder, fields, ui::RoadOptions::quiet().needsSession({PrefKey::userType}),
        [self](const accounts::ResponseGetPoPreviewHtml &r) {
            if (!self)
                return;
            // An answer without a path gives an empty address, and the viewer is still opened with
            // it.
            self->m_url = r.filePath.value_or(QString());
            // The shared viewer takes the whole page: its own bar has the
            // title, download (through the system opener) and the zoom.
            self->m_viewer = new ui::PdfViewer(self->title(), self->m_url, false, QString(), self);
            self->m_viewer->setWidthToggle(true); // both zoom buttons switch 700 / 940
            connect(self->m_viewer->titleBar(), &ui::ViewerTitleBar::backClicked, self,
                    [self] { ui::Navigator::instance().popPage(self); });
            auto *outer = static_cast<QStackedLayout *>(self->layout()->itemAt(0)->layout());
            outer->addWidget(self->m_viewer);
            outer->setCurrentWidget(self->m_viewer);
        },
        [self](const ui::RoadFailure &f) {
            if (!self)
                return;
            // A failed fetch offers "Retry" instead of an endless spinner.
            if (!self->m_failure) {
                QPushButton *retry = nullptr;
                self->m_failure = ui::loadFailurePanel(QStringLiteral("The purchase order could not be loaded."), self, &retry);
                connect(retry, &QPushButton::clicked, self, &PoPreviewHtml::wspurchaseorderpreview);
                self->m_stack->addWidget(self->m_failure);
            }
            // The panel is built at the first failure and reused, so the detail is written each
            // time to match the latest one.
            ui::setLoadFailureDetail(self->m_failure, ui::RequestRoad::failureText(f));
            self->m_stack->setCurrentWidget(self->m_failure);
        });
}

} // namespace orvane::payments
