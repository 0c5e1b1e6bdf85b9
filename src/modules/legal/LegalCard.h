#pragma once

// One legal item of the compliance list: the title row with its status chip,
// the notify chip and "View Documents", the initiation date and "Upload", the
// remark and the category, and the arrow to the item's sub-documents. Cards
// are recycled by the list: bind() sets everything a card shows.

#include "modules/legal/LegalRecords.h"

#include <QFrame>

class QPushButton;
class QToolButton;

namespace orvane::ui {
class AppText;
}

namespace orvane::legal {

class ComplianceTitleRow;

class LegalCard : public QFrame {
    Q_OBJECT
public:
    explicit LegalCard(QWidget *parent = nullptr);

    void bind(const LegalDetail &item, int row);
    int row() const { return m_row; }
    const LegalDetail &item() const { return m_item; }

    ComplianceTitleRow *titleRow() const { return m_title; }
    QPushButton *notifyChip() const { return m_notify; }
    QPushButton *documentsChip() const { return m_documents; }
    QPushButton *uploadChip() const { return m_upload; }
    QToolButton *arrow() const { return m_arrow; }
    QString initiatedText() const;
    QString remarkText() const;
    QString categoryText() const;

Q_SIGNALS:
    void tapped(int row);
    void statusTapped(int row);
    void notifyTapped(int row);
    void documentsTapped(int row);
    void uploadTapped(int row);
    void arrowTapped(int row);

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    LegalDetail m_item;
    int m_row = -1;
    ComplianceTitleRow *m_title;
    QPushButton *m_notify;
    QPushButton *m_documents;
    QPushButton *m_upload;
    QToolButton *m_arrow;
    ui::AppText *m_initiated;
    ui::AppText *m_remark;
    ui::AppText *m_category;
};

} // namespace orvane::legal
