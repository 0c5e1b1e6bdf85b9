/*
 * Frames each wizard page and moves it through the shared Navigator: pushNext stacks a page, leave
 * pops one, and closeWizard pops a whole run. When a pushed page closes, the default onNextClosed
 * calls checkNavigation, which reads a stored preference and may close this page as well, so one
 * submission folds the chain page by page. Nothing here resets that preference, so it must be
 * cleared before another chain starts.
 */
#include "WizardScreen.h"

#include "WoRules.h"
#include "core/Preferences.h"
#include "ui/Navigator.h"
#include "ui/kit/Kit.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace orvane::workorders {

// Set in the constructor and read by isWizardScreen, so a plain QWidget pointer can be tested
// without a cast.
static const char kWizardProperty[] = "woWizardScreen";

WizardContext WizardContext::fromProject(const ProjectContext &ctx)
{
    WizardContext w;
    w.projectId = ctx.projectId;
    w.towarId = ctx.towerId;
    w.projectName = ctx.projectName;
    w.towerName = ctx.towerName;
    w.contractorMagicLink = ctx.contractorMagicLink;
    w.vendMagicLink = ctx.vendorMagicLink;
    w.consultantMagicLink = ctx.consultantMagicLink;
    return w;
}

bool WizardContext::consultant() const { return isConsultant(woFor); }

QString WizardContext::title() const
{
    QString t = projectName.toUpper();
    if (!towerName.isEmpty())
        t += QStringLiteral(" - ") + towerName.toUpper();
    return t;
}

WizardScreen::WizardScreen(WizardContext ctx, const QString &objectName, QWidget *parent, const QString &title)
    : QWidget(parent), m_ctx(std::move(ctx))
{
    setObjectName(objectName);
    setProperty(kWizardProperty, true);
    setAttribute(Qt::WA_StyledBackground);
    ui::setLook(this, ui::Look(QLatin1Char('#') + objectName).fill(ui::Role::Surface));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_bar = new ui::ViewerTitleBar(title.isEmpty() ? m_ctx.title() : title, this);
    connect(m_bar, &ui::ViewerTitleBar::backClicked, this, [this] { leave(); });
    lay->addWidget(m_bar);
    auto *host = new QWidget(this);
    m_body = new QVBoxLayout(host);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    lay->addWidget(host, 1);
}

bool WizardScreen::isWizardScreen(const QWidget *w) { return w && w->property(kWizardProperty).toBool(); }

void WizardScreen::pushNext(QWidget *next)
{
    // The callback can outlive this screen; the guarded pointer then reads null and nothing is
    // called.
    QPointer<WizardScreen> self(this);
    ui::Navigator::instance().push(next, [self](const QVariant &) {
        if (self)
            self->onNextClosed();
    });
}

void WizardScreen::checkNavigation()
{
    // The match is exact: an unset value, "TRUE" or "1" leaves the screen open.
    if (Preferences::instance().stringOr(PrefKey::flagRedirectToWorkProgress) != QLatin1String("true"))
        return;
    // Closed on the next turn: this runs from inside the pop of the screen above.
    QPointer<WizardScreen> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->leave();
    });
}

void WizardScreen::requestPurchaseOrderNavigate()
{
    // Stored before leaving, because the opener reads the flag once this page has closed; in the
    // other order it could find the old value and stay open.
    Preferences::instance().setString(PrefKey::flagRedirectToWorkProgress, QStringLiteral("true"));
    leave();
}

void WizardScreen::leave() { ui::Navigator::instance().popPage(this); }

void WizardScreen::closeWizard(QWidget *from)
{
    // Every screen of the wizard `from` stands on, wherever it stands: the
    // first one is the wizard screen furthest down its chain of openers. A
    // page pushed over them from outside (a notification) stays.
    auto &nav = ui::Navigator::instance();
    QWidget *first = nullptr;
    // With hub, A, B, C stacked and `from` on C, `first` becomes C, B, then A; the loop ends at
    // the hub, which lacks the property.
    for (QWidget *page = nav.pageOf(from); page && isWizardScreen(page); page = nav.openerOf(page))
        first = page;
    if (first)
        nav.popPage(first);
}

} // namespace orvane::workorders
