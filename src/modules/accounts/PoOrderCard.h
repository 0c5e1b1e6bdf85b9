#pragma once

// The card of one requested purchase order: its rows (number, dates, status,
// people, vendor, delivery, quantities) and the actions the list's stage and
// the order's fields offer.

#include "modules/accounts/PoListRecords.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

namespace orvane::accounts {

enum class PoAction { Open, DelQty, ViewGrn, ViewChallan, ViewDoc, QuoteReceived, ESign };

struct PoCardRow {
    QString label;
    QString value;
    bool bold = false;
    QColor box;       // a coloured box behind the value (invalid: none)
    QString after;    // text after the value or box
    bool star = false;           // a red star after the value
    bool waitingForQuote = false; // "(Waiting For Quote)"
    bool quoteReceived = false;   // the "(Quote Received)" link
    bool signedMark = false;      // the green check-circle
    QList<PoAction> buttons;      // outlined buttons at the right, in order
};

// The stage of the list ("Verified", "Assigned", "Issued", other).
QList<PoCardRow> poCardRows(const RccBookingHistory &order, const QString &stage);
// Caption of an action's button.
QString poActionCaption(PoAction action);
// "12.50 Cum, 3.00 Nos" and "M20, M25" of the order's rows.
QString poQuantityText(const RccBookingHistory &order);
QString poGradesText(const RccBookingHistory &order);
// "05-03-2024" -> "05 Mar 2024"; a text in another form is shown as it came.
QString poRequirementDate(const std::optional<QString> &castingDate);

class PoOrderCard : public QWidget {
    Q_OBJECT
public:
    using OnAction = std::function<void(PoAction action, int row)>;
    explicit PoOrderCard(QWidget *parent = nullptr);
    void bind(const RccBookingHistory &order, const QString &stage, int row, OnAction onAction);
    int row() const { return m_row; }
    const QList<PoCardRow> &rows() const { return m_rows; }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QList<PoCardRow> m_rows;
    int m_row = -1;
    OnAction m_onAction;
};

} // namespace orvane::accounts
