#pragma once

// One permission of the register (or of an assignee's list): the title row
// with the status chip, the expiry chip, the remark with the "LOD" link, the
// assignee line and, when expanded, one row per sub-permission with its
// "Upload" button. The card only shows; the screen decides what a tap does.

#include "modules/legal/PermissionRecords.h"
#include "modules/legal/PermissionRules.h"

#include <QFrame>
#include <QList>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace orvane::ui {
class AppText;
}

namespace orvane::legal {

class ComplianceTitleRow;

// What a card shows besides the permission itself.
struct PermissionCardView {
    ExpiryChip expiry;
    bool cardUpload = false;   // the "Upload" beside the expiry chip
    bool lodLink = false;      // "LOD" at the right of the remark
    bool assigneeLine = false; // "Assign To" / "Assigned : <name>"
    bool expanded = false;     // the sub-permission rows
    // Sub-permission rows of a permission without documents read "Permission"
    // instead of their own names (the assignee's list).
    bool plainSubLabel = false;
};

class PermissionCard : public QFrame {
    Q_OBJECT
public:
    explicit PermissionCard(QWidget *parent = nullptr);

    void setPermission(const PermissionDetail &p, const PermissionCardView &view);
    const PermissionDetail &permission() const { return m_permission; }

    ComplianceTitleRow *titleRow() const { return m_title; }
    QPushButton *expiryChip() const { return m_expiry; }
    QPushButton *cardUploadButton() const { return m_upload; }
    QPushButton *lodLink() const { return m_lodButton; }
    QPushButton *assigneeLine() const { return m_assigneeButton; }
    QString remarkText() const;
    // The sub-permission rows on show (empty while collapsed).
    QList<QWidget *> subRows() const { return m_subRows; }
    QList<QPushButton *> subUploadButtons() const { return m_subUploads; }

Q_SIGNALS:
    void tapped();
    void statusTapped();
    void expiryTapped();
    void cardUploadTapped();
    void lodTapped();
    void assigneeTapped();
    void subRowTapped(int index);
    void subUploadTapped(int index);

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void rebuildSubRows(const PermissionCardView &view);

    PermissionDetail m_permission;
    ComplianceTitleRow *m_title;
    QPushButton *m_expiry;
    QPushButton *m_upload;
    ui::AppText *m_remark;
    QPushButton *m_lodButton;
    QPushButton *m_assigneeButton;
    QWidget *m_subSection;
    QVBoxLayout *m_subLayout;
    QList<QWidget *> m_subRows;
    QList<QPushButton *> m_subUploads;
};

} // namespace orvane::legal
