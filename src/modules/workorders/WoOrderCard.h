#pragma once

// One row of the requested work-order list: labelled lines (project, status
// badge, number with its star and "(Draft)", assignee, company, grade, the
// two amounts, checker, completion date, reason), the "E-Sign" and "VIEW
// BOQ" buttons, a check mark for a signed order and the arrow of a row that
// opens. The list recycles cards: bind() sets every line from the record.

#include "WoListRecords.h"
#include "WoListRules.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace orvane::ui {
class AppText;
}

namespace orvane::workorders {

class WoOrderCard : public QFrame {
    Q_OBJECT
public:
    explicit WoOrderCard(QWidget *parent = nullptr);

    void bind(const WoOrderList &order, const WoStatusFlag &flag, const QString &maskFlag, int index);
    int index() const { return m_index; }

    // What each line shows now (tests).
    QString valueOf(const QString &label) const;
    QString badgeText() const;
    bool showsStar() const;
    bool showsDraft() const;
    bool showsSigned() const;
    QPushButton *eSignButton() const { return m_eSign; }
    QPushButton *boqButton() const { return m_boq; }

Q_SIGNALS:
    void opened(int index);
    void eSignClicked(int index);
    void boqClicked(int index);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    struct Line {
        QWidget *row = nullptr;
        QString label;
        ui::AppText *value = nullptr;
    };
    Line &addLine(const QString &label, const QString &grey = {});
    Line *line(const QString &label);
    const Line *line(const QString &label) const;

    int m_index = -1;
    bool m_pressed = false;
    QList<Line> m_lines;
    QLabel *m_badge = nullptr;
    ui::AppText *m_reapproved = nullptr;
    QLabel *m_star = nullptr;
    QLabel *m_draft = nullptr;
    QLabel *m_signed = nullptr;
    QPushButton *m_eSign = nullptr;
    QPushButton *m_boq = nullptr;
    ui::AppText *m_reasonLabel = nullptr;
};

} // namespace orvane::workorders
