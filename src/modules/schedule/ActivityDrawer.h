#pragma once

// The activity drawer: the opened activity and everything below it (titles,
// days, dates), the completed percentage with its slider and the extend box,
// the remark, the linked work order, the activity's remarks, and "Submit".
// "Submit" waits for the server: the drawer closes once the save succeeded
// and stays open with the server's message when it is refused.

#include "modules/schedule/ScheduleRecords.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QVBoxLayout;

namespace orvane::schedule {

class ScheduleView;
class TapLineEdit;

class ActivityDrawer : public QWidget {
    Q_OBJECT
public:
    static constexpr int drawerWidth = 524;

    ActivityDrawer(ScheduleView *screen, QWidget *parent = nullptr);

    // Builds the rows of the activity the screen has just opened.
    void load();
    // Shows the providers' values (without touching the field being typed in).
    void refresh();
    void submit();

    struct RowWidgets {
        QWidget *line = nullptr;
        QPlainTextEdit *title = nullptr; // one to four lines
        QLineEdit *days = nullptr;
        TapLineEdit *start = nullptr;
        TapLineEdit *end = nullptr;
    };
    const QList<RowWidgets> &rowWidgets() const { return m_rows; }
    static constexpr int titleMaxLines = 4;
    QString title() const;
    QLineEdit *percentField() const { return m_percent; }
    QSlider *slider() const { return m_slider; }
    QCheckBox *extendBox() const { return m_extend; }
    QPlainTextEdit *remarkField() const { return m_remark; }
    QLabel *remarkError() const { return m_remarkError; }
    QWidget *workOrderField() const { return m_workOrderField; }
    QString workOrderText() const;
    QPushButton *clearButton() const { return m_clear; }
    QPushButton *viewButton() const { return m_view; }
    QPushButton *submitButton() const { return m_submit; }
    QPushButton *closeButton() const { return m_close; }
    QString errorText() const;
    QStringList remarkLines() const;
    bool startFrameRed(int row) const;
    bool endFrameRed(int row) const;

protected:
    // Escape closes the drawer as its Close does (and goes no further).
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void buildRows();
    void refreshRow(int k, bool keepDays);
    void refreshRemarks();
    void daysEdited(int k, const QString &text);
    void openWorkOrders();
    void clearWorkOrder();

    QPointer<ScheduleView> m_screen;
    bool m_updating = false;
    QLabel *m_title = nullptr;
    QWidget *m_rowsHost = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QList<RowWidgets> m_rows;
    QLabel *m_percentLabel = nullptr;
    QLineEdit *m_percent = nullptr;
    QSlider *m_slider = nullptr;
    QCheckBox *m_extend = nullptr;
    QPlainTextEdit *m_remark = nullptr;
    QLabel *m_remarkError = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_view = nullptr;
    QWidget *m_workOrderField = nullptr;
    QLabel *m_workOrderText = nullptr;
    QLabel *m_company = nullptr;
    QLabel *m_woType = nullptr;
    QWidget *m_remarksHost = nullptr;
    QVBoxLayout *m_remarksLayout = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_submit = nullptr;
};

} // namespace orvane::schedule
