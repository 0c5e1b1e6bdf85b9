#pragma once

// The frame every screen of the work-order request wizard shares: the black
// title bar with the project (and tower) name, and the wizard return.
//
// Wizard return: each screen opens the next one with a plain push and checks,
// when that one closes, the preference flagRedirectToWorkProgress; when it
// reads exactly "true" the screen closes too (on the next turn of the event
// loop, so no page is popped from inside another pop). The submitting screens
// store "true" and close, so the whole chain unwinds to the project hub. A
// screen left by its back arrow leaves the flag as it was ("false" since the
// hub opened the chain), so the screen beneath stays with its entries.

#include "core/NotificationArgs.h"

#include <QWidget>

class QVBoxLayout;

namespace orvane::ui {
class ViewerTitleBar;
}

namespace orvane::workorders {

// The project context and the party of a request, handed down the chain.
struct WizardContext {
    QString projectId;
    QString towarId;
    QString projectName;
    QString towerName;
    QString woFor; // "Consultant" or "Contractor"
    QString contractorMagicLink;
    QString vendMagicLink;
    QString consultantMagicLink;

    static WizardContext fromProject(const ProjectContext &ctx);
    bool consultant() const;
    // "PROJECT - TOWER", the project alone when the tower name is empty.
    QString title() const;
};

class WizardScreen : public QWidget {
    Q_OBJECT
public:
    const WizardContext &context() const { return m_ctx; }
    ui::ViewerTitleBar *titleBar() const { return m_bar; }

    // Opens `next` on top; when it closes, onNextClosed() runs.
    void pushNext(QWidget *next);
    // The return check: closes this screen when the flag reads "true".
    void checkNavigation();
    // After a successful submission: stores "true" and closes this screen.
    void requestPurchaseOrderNavigate();
    // Closes this screen (the back arrow).
    void leave();
    // Closes every screen of the wizard that `from` stands on, down to the
    // screen that opened the wizard (the project hub), wherever they stand;
    // a page something outside the pages pushed over them stays.
    static void closeWizard(QWidget *from);
    static bool isWizardScreen(const QWidget *w);

protected:
    // `title`: the bar's title when it is not the project and tower name.
    WizardScreen(WizardContext ctx, const QString &objectName, QWidget *parent = nullptr, const QString &title = {});
    // The body below the title bar.
    QVBoxLayout *body() const { return m_body; }
    // What happens when the screen this one opened has closed.
    virtual void onNextClosed() { checkNavigation(); }

    WizardContext m_ctx;

private:
    ui::ViewerTitleBar *m_bar = nullptr;
    QVBoxLayout *m_body = nullptr;
};

} // namespace orvane::workorders
