#pragma once

#include "modules/sop/SopRecords.h"
#include "modules/sop/SopWidgets.h"

#include <QDate>
#include <QPointer>

class QPlainTextEdit;
class QScrollArea;
class QToolButton;

namespace orvane::ui {
class ChoiceDialog;
class DocumentTilesDialog;
}

namespace orvane::sop {

// One SOP as its checklist: sections that open and close, items answered Yes
// or No with a remark, sent together by "SUBMIT"; per item an assignee, a
// start date and documents, each sent at once. With an empty assignee id the
// screen is the whole SOP and has "Track"; with an employee's id it shows that
// employee's items.
class SopDetails : public SopPage {
    Q_OBJECT
public:
    SopDetails(const QString &projectId, const QString &towerId, const QString &projectName, const QString &towerName,
               const std::optional<QString> &sopId, const std::optional<QString> &sopName,
               const std::optional<QString> &assigneeId, QWidget *parent = nullptr);

    void fetchSopDetails();
    // "SUBMIT": the confirmation, whose "Yes" sends the checklist.
    void askSubmit();
    void setSopDetails();
    void openTrack();

    // Item actions; an item is addressed by its section and its place in it.
    void toggleSection(int section);
    void answer(int section, int item, bool yes);
    ui::ChoiceDialog *changeAssignToModal(int section, int item);
    void pickStartDate(int section, int item);
    // What the date picker's answer does (the confirmation when the day differs from the item's start date).
    void startDatePicked(int section, int item, const QDate &day);
    void upload(int section, int item);
    void uploadPermissionDoc(int section, int item, const QString &path);
    ui::DocumentTilesDialog *viewDocumentsModal(int section, int item);

    const QList<SopDetailsStructure> &sections() const { return m_sections; }
    const QList<AssingToList> &employees() const { return m_employees; }
    QToolButton *trackButton() const { return m_track; }
    QPushButton *submitButton() const { return m_submit; }
    QString selectedId() const { return m_selectedId; }
    // The remark field of an open item (null when its section is closed).
    QPlainTextEdit *remarkField(int section, int item) const;
    QWidget *sectionHeader(int section) const;

private:
    void rebuild();
    QWidget *makeSection(int section);
    QWidget *makeItem(int section, int item, QWidget *parent);
    Detail *itemFor(int section, int item, const Text &id);
    void changeProjectPermissionAssign(const QString &id, const QString &name, int section, int item);
    void setSopDate(int section, int item, const QDate &day);

    QString m_projectId, m_towerId, m_projectName, m_towerName;
    std::optional<QString> m_sopId, m_sopName, m_assigneeId;
    QList<SopDetailsStructure> m_sections;
    QList<AssingToList> m_employees;
    QString m_selectedId, m_selectedName;
    std::optional<QDate> m_lastPicked;
    bool m_submitting = false;
    quint64 m_loads = 0;

    QToolButton *m_track = nullptr;
    QWidget *m_list = nullptr;
    QScrollArea *m_scroll = nullptr;
    QPushButton *m_submit = nullptr;
    QList<QWidget *> m_headers;
    QHash<QPair<int, int>, QPlainTextEdit *> m_remarks;
};

} // namespace orvane::sop
