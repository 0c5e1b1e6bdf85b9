#pragma once

// The schedule's template form: the project's dates and reminders, the
// built-in ("Orvane Template") and saved ("Your's Saved Template") templates,
// the schedule's name, and create, switch, cancel and delete.

#include "modules/schedule/ScheduleRecords.h"

#include <QDate>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace orvane::schedule {

class ScheduleView;
class TapLineEdit;

class TemplateForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int formWidth = 800;

    TemplateForm(ScheduleView *screen, QWidget *parent = nullptr);

    // Shows the screen's state (heading, lists, marks, errors, buttons).
    void refresh();
    // "Change Template": the current template's dates and name.
    void takeCurrent(const std::optional<QDate> &start, const std::optional<QDate> &end, const QString &name);

    std::optional<QDate> projectStartDate() const { return m_start; }
    std::optional<QDate> projectEndDate() const { return m_end; }
    void setProjectDates(const std::optional<QDate> &start, const std::optional<QDate> &end);
    QString templateName() const;
    void setTemplateName(const QString &name);
    QString reminderStart() const;
    QString reminderEnd() const;
    QLineEdit *reminderStartField() const { return m_reminderStart; }
    QLineEdit *reminderEndField() const { return m_reminderEnd; }
    TapLineEdit *startField() const { return m_startField; }
    TapLineEdit *endField() const { return m_endField; }
    QString heading() const;

    // The validators; true when every field passes (each shows its message).
    bool validate();
    // The name rule: empty, a saved template's name (trimmed, any case), or fine.
    QString nameError(const QString &name) const;

    // The controls, as a person uses them.
    void chooseTemplate(const ProjectDefaultLsit &t, bool saved);
    void pressCreate();
    void pressSwitch();
    void pressCancel();
    void askDelete(const ProjectDefaultLsit &t);
    void pickStartDate();
    void pickEndDate();

private:
    void rebuildLists();
    QWidget *templateLine(const ProjectDefaultLsit &t, int number, bool saved);
    bool isChosen(const ProjectDefaultLsit &t) const;

    ScheduleView *m_screen;
    std::optional<QDate> m_start;
    std::optional<QDate> m_end;
    QLabel *m_heading = nullptr;
    QLineEdit *m_projectName = nullptr;
    TapLineEdit *m_startField = nullptr;
    TapLineEdit *m_endField = nullptr;
    QLabel *m_startError = nullptr;
    QLabel *m_endError = nullptr;
    QLineEdit *m_reminderStart = nullptr;
    QLineEdit *m_reminderEnd = nullptr;
    QWidget *m_lists = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QLabel *m_selectError = nullptr;
    QLineEdit *m_name = nullptr;
    QLabel *m_nameError = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_switch = nullptr;
    QPushButton *m_create = nullptr;
};

} // namespace orvane::schedule
