#pragma once

// The issue reports of one drawing of a slab (slab_check_type "0") or of a
// whole slab ("1"): the issues already reported, with resolve, and rows to
// report new ones (recipients, remarks, one picture or video each).
// Reached by the route "/issueRccReportScreen" with a NotificationArgs holding
// project_id, project_name and, in response, slab_id, slab_check_id,
// slab_check_type, drawing_id and drawing_title.

#include "core/NotificationArgs.h"
#include "modules/rcc/IssueRecords.h"
#include "modules/rcc/Rcc.h"
#include "ui/CardDialog.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace orvane::ui { class CardScroller; }

namespace orvane::rcc {

class IssueCard;

// One new-issue row of the form.
class AddIssueRow : public QFrame {
    Q_OBJECT
public:
    AddIssueRow(const QString &issueIn, bool removable, QWidget *parent = nullptr, bool outlinedAttach = false);

    QString remarks() const;
    QString recipientNames() const;
    QString recipientIds() const { return m_ids; }
    void setRecipients(const RecipientText &text);
    QString filePath() const { return m_file; }
    void setFile(const QString &path);
    QLineEdit *recipientField() const { return m_recipients; }
    QPlainTextEdit *remarksField() const { return m_remarks; }
    // What the picture area shows.
    enum class Preview { Placeholder, Video, Picture };
    Preview preview() const { return m_preview; }

Q_SIGNALS:
    void recipientsRequested();
    void removeRequested();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void pickFile();
    void updatePreview();

    QString m_ids;
    QString m_file;
    Preview m_preview = Preview::Placeholder;
    QLabel *m_picture = nullptr;
    QLineEdit *m_recipients = nullptr;
    QPlainTextEdit *m_remarks = nullptr;
};

// The RCC slab or drawing screen's settings.
IssueVariant rccIssueVariant(const NotificationArgs &args);

class IssueRccReport : public QWidget {
    Q_OBJECT
public:
    explicit IssueRccReport(const NotificationArgs &args, QWidget *parent = nullptr);
    IssueRccReport(IssueVariant variant, const NotificationArgs &args, QWidget *parent = nullptr);

    enum class Body { Waiting, Shown, Failed };
    Body body() const { return m_body; }
    bool recipientsLoaded() const { return m_loaded; }
    const QList<ReportTo> &recipients() const { return m_recipients; }
    const QList<SlabIssueReport> &issues() const { return m_issues; }
    QList<AddIssueRow *> rows() const { return m_rows; }
    // The cards of the issues in view, in order.
    QList<IssueCard *> cards() const;
    ui::CardScroller *list() const { return m_list; }
    QString title() const;

    void addRow();
    void removeRow(AddIssueRow *row);
    void openRecipients(AddIssueRow *row);
    void submit();
    void resolve(const SlabIssueReport &issue);
    // The open resolve question of resolveInQuestion, if any.
    ui::CardDialog *resolveQuestion() const { return m_resolveQuestion; }

    // Fetches the recipients and the issue list again.
    void refresh();

private:
    void fetchDropDown();
    void fetchIssues();
    void showIssues();
    void bindIssue(QWidget *slot, int row);
    void upload();
    void resetRows();
    void updateBody();

    IssueVariant m_variant;
    QPointer<ui::CardDialog> m_resolveQuestion;
    NotificationArgs m_args;
    QList<ReportTo> m_recipients;
    QList<SlabIssueReport> m_issues;
    bool m_loaded = false;
    Body m_body = Body::Waiting;
    quint64 m_listGeneration = 0;

    QStackedWidget *m_stack = nullptr;
    QLabel *m_failText = nullptr;
    ui::CardScroller *m_list = nullptr;
    QWidget *m_formBox = nullptr; // the list's last row: the new report's rows
    quint64 m_shownGeneration = 0;
    QVBoxLayout *m_rowsLayout = nullptr;
    QWidget *m_rowsHost = nullptr;
    QPushButton *m_submit = nullptr;
    QList<AddIssueRow *> m_rows;
};

} // namespace orvane::rcc
