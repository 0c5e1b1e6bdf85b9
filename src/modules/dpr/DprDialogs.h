#pragma once

// The report form's own dialogs, opened non-blocking over the window: a card
// with a black title band, its content, and black buttons centred under it.
//   - ContractorPicker: "SELECT CONTRACTOR", the contractors with a tick and a
//     head-count field each (the count can be typed only while ticked);
//   - FieldDialog: one text field ("ENTER CUSTOM CATEGORY", "ENTER ACTIVITIES"),
//     with an optional check that shows its message under the field.

#include "ui/CardDialog.h"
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

// The frame every dialog of the form shares: the card dialog with its
// content at a fixed size and black buttons centred under it.
class DprDialog : public ui::CardDialog {
    Q_OBJECT
protected:
    // An empty title: no black band (the content carries the message).
    DprDialog(QWidget *context, const QString &title, QSize contentSize, bool closeOnOutsideTap);
    QWidget *content() const { return m_content; }
    QPushButton *addButton(const QString &caption, std::function<void()> action, int width = 250);

private:
    QWidget *m_content = nullptr;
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
