#pragma once

// The first two screens of the request wizard: for whom the work order is
// raised (WorkOrderWidget: CONSULTANT or CONTRACTOR) and how it is measured
// (PercentageQuantityView: PERCENTAGE or QUANTITY). Both are one screen of two
// cards; neither sends a request.

#include "WizardScreen.h"

#include <functional>

class QAbstractButton;

namespace orvane::workorders {

class WoChoiceScreen : public WizardScreen {
    Q_OBJECT
public:
    struct Card {
        QString title;
        QString text;
        std::function<void()> onTap;
    };
    // The card with this title (tests, keyboard).
    QAbstractButton *card(const QString &title) const;

protected:
    WoChoiceScreen(WizardContext ctx, const QString &objectName, const QString &prompt, QWidget *parent);
    void setCards(const Card &first, const Card &second);

private:
    QString m_prompt;
    QList<QAbstractButton *> m_cards;
};

class WorkOrderWidget : public WoChoiceScreen {
    Q_OBJECT
public:
    // The project context with its three invitation links (woFor is not used).
    explicit WorkOrderWidget(const WizardContext &ctx, QWidget *parent = nullptr);
};

class PercentageQuantityView : public WoChoiceScreen {
    Q_OBJECT
public:
    explicit PercentageQuantityView(const WizardContext &ctx, QWidget *parent = nullptr);
};

} // namespace orvane::workorders
