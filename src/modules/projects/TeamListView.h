#pragma once

#include "modules/projects/ProjectRecords.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

class QLineEdit;
class QLabel;
class QStackedWidget;
class QAction;
class QVBoxLayout;

namespace orvane::ui { class CardScroller; }

namespace orvane::projects {

class TitleBar;

// One company of the team list: a header (name, type, chevron) that opens a
// block of the company's members, 82 px per member. The list recycles its
// rows: setCompany() shows another company, open or closed.
class CompanyRow : public QWidget {
    Q_OBJECT
public:
    explicit CompanyRow(const TemaDetail &company, QWidget *parent = nullptr);

    const TemaDetail &company() const { return m_company; }
    void setCompany(const TemaDetail &company, bool open);
    bool isOpen() const { return m_open; }
    void setOpen(bool open, bool animated = true);
    QWidget *header() const { return m_header; }
    QWidget *membersBlock() const { return m_block; }
    // The block's height once fully open.
    int openHeight() const;
    QString typeText() const;
    qreal chevronAngle() const { return m_angle; }

Q_SIGNALS:
    void toggled(bool open);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeMembers();

    TemaDetail m_company;
    bool m_open = false;
    bool m_membersMade = false;
    QLabel *m_name;
    QLabel *m_type;
    QWidget *m_header;
    QWidget *m_chevron;
    QWidget *m_block;
    QVariantAnimation m_heightAnim;
    QVariantAnimation m_turnAnim;
    qreal m_angle = 0;
};

// Who works on a project: its companies with their types and members, and a search over them.
class TeamListView : public QWidget {
    Q_OBJECT
public:
    TeamListView(const QString &projectId, const QString &projectName, const QString &towerName,
                 QWidget *parent = nullptr);

    static QString operation() { return kProjectTeamlist.name(); }

    bool isLoaded() const { return m_loaded; }
    bool isEmpty() const { return m_empty; }
    const QList<TemaDetail> &shownCompanies() const { return m_shown; }
    // The rows that exist now, for the companies in view (and a few below), in order.
    QList<CompanyRow *> rows() const;
    ui::CardScroller *list() const { return m_list; }
    QLineEdit *searchField() const { return m_search; }
    QAction *clearAction() const { return m_clear; }
    TitleBar *titleBar() const { return m_bar; }

    // The companies of `all` that match a search text, in order (see the screen's filter).
    static QList<TemaDetail> filter(const QList<TemaDetail> &all, const QString &text);

public Q_SLOTS:
    void fetchGetTeamList();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void applyFilter(const QString &text);
    void finish(const QList<TemaDetail> &companies);
    void rebuildRows();
    void rowToggled(CompanyRow *row, bool open);
    void refreshView();

    QString m_projectId;
    QList<TemaDetail> m_all;
    QList<TemaDetail> m_shown;
    QString m_shownKey;
    bool m_loaded = false;
    bool m_empty = false;
    bool m_started = false;

    TitleBar *m_bar;
    QStackedWidget *m_stack;
    QLineEdit *m_search;
    QAction *m_clear;
    QStackedWidget *m_results;
    ui::CardScroller *m_list;
    int m_openRow = -1; // the open company among those shown
};

} // namespace orvane::projects
