#pragma once

// The pieces the task screens are made of: the page with its black title bar,
// headings and rules, label-dash-value rows, black bars at the foot, form
// fields that open a picker when clicked, and the project members request.

#include "core/NotificationArgs.h"
#include "modules/tasks/TaskRecords.h"
#include "ui/TitleBar.h"
#include "ui/kit/CardFrame.h"
#include "ui/kit/Kit.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace orvane::tasks {

// A screen of the module: white, the title bar ("PROJECT - TOWER") at the top,
// the back arrow closing it; the screen fills body().
class TaskPage : public QWidget {
    Q_OBJECT
public:
    TaskPage(const QString &objectName, const QString &projectName, const QString &towerName, QWidget *parent = nullptr);
    ui::TitleBar *titleBar() const { return m_bar; }
    QVBoxLayout *body() const { return m_body; }
    // Closes this page (and whatever was opened above it).
    void close();

private:
    ui::TitleBar *m_bar;
    QVBoxLayout *m_body;
};

// Bold centred heading (17 px unless told).
ui::AppText *headingText(const QString &text, QWidget *parent, qreal size = 17);
// A thin rule across the width.
QFrame *ruleLine(QWidget *parent, const QColor &color = ui::Theme::color(ui::Role::SoftOutline), int thickness = 1);
// A black bar across the whole width with white centred text (40 high unless told).
QPushButton *blackBar(const QString &text, QWidget *parent, int height = 40);
// A small black button with white text ("Yes", "No", "Okay").
QPushButton *outlinedButton(const QString &text, QWidget *parent);

// A task of a list (the task manager's, a meeting's): white, a rule under it.
ui::CardFrame::Shape taskRowShape();

// Label in a column `labelWidth` wide, a grey dash, then the value (and,
// optionally, a widget at the right end); `rightMargin` after it.
QWidget *labelledRow(const QString &label, QWidget *value, QWidget *parent, int labelWidth = 300, int rightMargin = 80,
                     QWidget *trailing = nullptr);
// The same with a text value; `valueOut` gets the value's label.
QWidget *labelledText(const QString &label, const QString &value, QWidget *parent, ui::AppText **valueOut = nullptr,
                      const QColor &valueColor = Qt::black, bool bold = false, int labelWidth = 300,
                      QWidget *trailing = nullptr);

// A form field, optionally read-only, that emits tapped() when clicked; its
// check message (red) stands under it (see ui::validateFields).
class TapField : public ui::FloatTextInputField {
    Q_OBJECT
public:
    TapField(const QString &hint, bool readOnly, QWidget *parent = nullptr);
    // The field with its message under it, as one widget for a row.
    QWidget *withMessage() const { return m_box; }
    QLabel *messageLabel() const { return m_message; }
    // The message when the text is empty (nothing: no check).
    void setRequiredMessage(const QString &message);

Q_SIGNALS:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    QWidget *m_box;
    QLabel *m_message;
};

// Asks the backend for the members of a project ("ws-get-member-by-project",
// no loading dialog); `done` gets the members of a successful answer. An
// answer for a page that has closed is dropped.
void getMembersByProject(QWidget *page, const QString &projectId, const QString &towerId,
                         std::function<void(const QList<MemberDetail> &members)> done);

// The green check circle or the grey empty circle.
QLabel *statusMark(bool done, QWidget *parent, int size = 24);

// A grey icon button of the module's pictures ("tasks-delete", "edit").
QToolButton *greyIcon(const QString &name, const QString &tip, QWidget *parent, int size = 22);

} // namespace orvane::tasks
