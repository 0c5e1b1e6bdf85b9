#pragma once

// The report form's own dialogs, opened non-blocking over the window: a card
// with a black title band, its content, and black buttons centred under it.
//   - ContractorPicker: "SELECT CONTRACTOR", the contractors with a tick and a
//     head-count field each (the count can be typed only while ticked);
//   - FieldDialog: one text field ("ENTER CUSTOM CATEGORY", "ENTER ACTIVITIES"),
//     with an optional check that shows its message under the field.

#include "ui/OverlayDialog.h"
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace orvane::dpr {

struct DprReport;

class DprDialog : public ui::OverlayDialog {
    Q_OBJECT
public:
    QWidget *card() const { return m_card; }
    QString title() const { return m_titleText; }
    QStringList buttonTexts() const;
    // Presses a button as a click would.
    bool press(const QString &caption);
    // Closes without running a button.
    void finish();

public Q_SLOTS:
    void reject() override;

protected:
    // An empty title: no black band (the content carries the message).
    DprDialog(QWidget *context, const QString &title, QSize contentSize, bool closeOnOutsideTap);
    QWidget *content() const { return m_content; }
    QPushButton *addButton(const QString &caption, std::function<void()> action, int width = 250);
    void outsideTapped() override;
    // Runs when the dialog closes, however it closes.
    virtual void closing() {}

private:
    QWidget *m_card = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_buttons = nullptr;
    QString m_titleText;
    bool m_closeOnOutsideTap = true;
    bool m_done = false;
    QList<QPushButton *> m_buttonList;
};

class ContractorPicker : public DprDialog {
    Q_OBJECT
public:
    // Ticks and counts change `report` as they are made; `onClose` runs once
    // the dialog has closed by "CLOSE" or "ADD" (both write the summary).
    static ContractorPicker *open(QWidget *context, DprReport &report, std::function<void()> onClose);

    QLineEdit *searchField() const { return m_search; }
    // The contractors the search shows (indices into the report's list).
    QList<int> shownContractors() const { return m_shown; }
    // A tap on a contractor's row / its count field.
    void tapContractor(int index);
    QLineEdit *countField(int index) const;

private:
    ContractorPicker(QWidget *context, DprReport &report, std::function<void()> onClose);
    void rebuild();

    DprReport &m_report;
    std::function<void()> m_onClose;
    QLineEdit *m_search = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QList<int> m_shown;
    QList<QLineEdit *> m_counts; // by contractor index, null when not shown
};

class FieldDialog : public DprDialog {
    Q_OBJECT
public:
    struct Options {
        QString title;
        QString hint;
        QString text;
        QString searchIcon; // an icon inside the field (empty: none)
        QStringList buttons{QStringLiteral("CLOSE"), QStringLiteral("SUBMIT")};
        QString submitCaption = QStringLiteral("SUBMIT"); // the button that runs the check
        // The message shown under the field when the text does not pass.
        std::function<std::optional<QString>(const QString &)> check;
        QSize contentSize{500, 140};
        bool closeOnOutsideTap = true;
    };
    // `onText` follows the field as it is typed; `onSubmit` runs with the text
    // once the submit button passed the check (the dialog has closed).
    static FieldDialog *open(QWidget *context, const Options &options, std::function<void(const QString &)> onText,
                             std::function<void(const QString &)> onSubmit);

    QLineEdit *field() const { return m_field; }
    QString errorText() const;

private:
    FieldDialog(QWidget *context, const Options &options, std::function<void(const QString &)> onText,
                std::function<void(const QString &)> onSubmit);
    Options m_options;
    QLineEdit *m_field = nullptr;
    QLabel *m_error = nullptr;
};

// A message with one button ("Saved Successfully." / "Okay") that a tap
// outside does not close, so the form under it cannot be sent again by accident.
class NoticeDialog : public DprDialog {
    Q_OBJECT
public:
    static NoticeDialog *show(QWidget *context, const QString &message, const QString &button,
                              std::function<void()> onButton);
    QString message() const { return m_message; }

private:
    NoticeDialog(QWidget *context, const QString &message, const QString &button, std::function<void()> onButton);
    QString m_message;
};

} // namespace orvane::dpr
