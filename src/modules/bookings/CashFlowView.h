#pragma once

// The collections of a project or tower stage by stage: what can be
// collected, what was collected and the balance, with totals and the red
// total of the balances of the stages whose payment type is "1". Its own
// "GST" switch asks again; a figure opens the buyers behind it.

#include "core/NotificationArgs.h"
#include "modules/bookings/BookingsRecords.h"

#include <QWidget>

class QStackedLayout;
class QVBoxLayout;

namespace orvane::ui {
class AppText;
class ToggleSwitch;
}

namespace orvane::bookings {

class CashFlowView : public QWidget {
    Q_OBJECT
public:
    enum class Body { Loading, Failed, Shown };

    CashFlowView(const ProjectContext &context, bool gst, QWidget *parent = nullptr);

    Body body() const { return m_body; }
    bool gst() const { return m_gst; }
    void setGst(bool on);
    const QList<CashFlowList> &stages() const { return m_stages; }
    double redTotalValue() const { return m_redTotal; }
    QString redTotalText() const;
    QStringList totalsTexts() const;
    // The texts of a stage row: name, date, collectable, collected, balance.
    QStringList rowTexts(int stage) const;
    bool balanceIsRed(int stage) const;
    // A tap on a figure of a stage: "0" collectable, "1" collected, "2" balance.
    void openFigure(int stage, const QString &figure);
    void load();

private:
    void rebuild();

    ProjectContext m_context;
    bool m_gst = false;
    Body m_body = Body::Loading;
    quint64 m_request = 0;
    QList<CashFlowList> m_stages;
    std::optional<SalesTotalBar> m_totals;
    double m_redTotal = 0;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_failure = nullptr;
    QWidget *m_content = nullptr;
    ui::ToggleSwitch *m_switch = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QList<QWidget *> m_rowWidgets;
    ui::AppText *m_totalTexts[4] = {};
};

} // namespace orvane::bookings
