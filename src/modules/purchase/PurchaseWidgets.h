#pragma once

// Small pieces the purchase screens share: the read-only picker field, the
// framed button, a labelled form line, the black bottom bar, and the titled
// dialog with an optional text field (custom type, custom unit, completion
// remarks, the titled confirmations and results of the supplies screens).

#include "ui/CardDialog.h"
#include "ui/Look.h"
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <functional>

class QLabel;
class QPlainTextEdit;

namespace orvane::purchase {

// A read-only field that opens a picker when tapped, with a drop-down mark
// at its right end when `dropDown` is set.
class PickerField : public QLineEdit {
    Q_OBJECT
public:
    explicit PickerField(const QString &hint, bool dropDown = true, QWidget *parent = nullptr);

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

// A plain text field of the forms (44 high, text size 15).
QLineEdit *formField(const QString &hint, QWidget *parent);
// A read-only grey field.
QLineEdit *greyField(const QString &hint, QWidget *parent);

// The look of a remark box: a grey outline, black and thicker while it has the focus.
ui::Look remarkBoxLook(int padding);

// A white button with a black frame and a bold black caption, 40 high.
QPushButton *framedButton(const QString &text, QWidget *parent);

// A line of a form: the label on the left (fixed width), then the controls.
QWidget *formLine(const QString &label, const QList<QWidget *> &controls, QWidget *parent, int labelWidth = 190);

// The black bar across the bottom of a screen with white captions, one
// equal part per caption; the buttons come back in order.
QWidget *blackBottomBar(const QStringList &captions, QList<QPushButton *> *buttons, QWidget *parent, int height = 40);

// The dialog of the purchase screens: an optional black title band, a
// message, an optional label over a text field (one line, or a box of
// several lines) and black buttons. It covers its window (dimmed), opens
// non-blocking and deletes itself when closed.
class PurchaseDialog : public ui::CardDialog {
    Q_OBJECT
public:
    struct Options {
        QString title;
        QString message;
        QString fieldLabel;
        QString hint;
        QString text;       // the field's text at opening
        int fieldLines = 0; // 0: no field, 1: a line, more: a box of that many lines
        QStringList buttons;
        QWidget *content = nullptr; // shown under the message (the dialog takes it)
        bool closeOnOutsideTap = true;
        int width = 460;
        // The buttons as black bars across the card's whole width, at its foot.
        bool fullWidthBar = false;
    };
    // A button: return true to close the dialog, false to keep it open.
    using OnButton = std::function<bool(PurchaseDialog *dialog, const QString &caption)>;

    static PurchaseDialog *open(QWidget *context, const Options &options, OnButton onButton = {});
    // A titled message with one button "CLOSE"; `onClose` runs however it closes.
    static PurchaseDialog *message(QWidget *context, const QString &title, const QString &message,
                                   std::function<void()> onClose = {});

    QString messageText() const { return m_message; }
    QString text() const;
    void setText(const QString &text);
    QLineEdit *lineField() const { return m_line; }
    QPlainTextEdit *boxField() const { return m_box; }

Q_SIGNALS:
    void textEdited(const QString &text);

protected:
    void closing() override;

private:
    PurchaseDialog(QWidget *context, const Options &options, OnButton onButton);
    QString m_message;
    OnButton m_onButton;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_box = nullptr;
    std::function<void()> m_onDismiss;
};

} // namespace orvane::purchase
