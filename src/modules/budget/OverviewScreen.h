#pragma once

// The management dashboard of one project or tower: ten figures requests
// (OverviewLoader) started on first show, "Submit" and "Reset", and one card
// per active module (RCC, purchases, contracts, permissions, budget, sales),
// always followed by the tenant dashboard card ("TenantOverViewPage", left
// out while no module registers it). A running figure shows until the budget
// model has answered; then the title box, the filter bar and the cards, on a
// black page that scrolls as a whole.

#include "core/NotificationArgs.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QScrollArea;
class QStackedWidget;

namespace orvane::ui {
class DateRangeFilter;
class FlowLayout;
class TitleBar;
} // namespace orvane::ui

namespace orvane::budget {
class OverviewLoader;
}

namespace orvane::budget::overview {


class OverviewScreen : public QWidget {
    Q_OBJECT
public:
    // `context`: project id and name, tower id and name (empty: the whole project).
    explicit OverviewScreen(const ProjectContext &context, QWidget *parent = nullptr);

    QString title() const;
    bool isLoading() const;
    OverviewLoader *loader() const { return m_loader; }
    ui::DateRangeFilter *filter() const { return m_filter; }
    // The cards shown, in order, by class name.
    QStringList cardNames() const;
    // The card of a class name (null when not shown).
    QWidget *card(const QString &name) const;
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void submit();
    void reset();
    void scheduleRebuild();
    void rebuild();
    int windowWidth() const;

    ProjectContext m_context;
    OverviewLoader *m_loader;
    ui::TitleBar *m_bar = nullptr;
    QStackedWidget *m_stack = nullptr;
    QScrollArea *m_scroll = nullptr;
    ui::DateRangeFilter *m_filter = nullptr;
    QWidget *m_cardsBox = nullptr;
    ui::FlowLayout *m_flow = nullptr;
    QList<QWidget *> m_cards;
    QPointer<QWidget> m_tenantCard;
    bool m_tenantAsked = false;
    bool m_started = false;
    bool m_rebuildPending = false;
    int m_builtWidth = -1;
};

} // namespace orvane::budget::overview
