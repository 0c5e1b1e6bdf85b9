#pragma once

#include <QWidget>

namespace orvane::ui {

// The one-time-code entry: a row of square boxes (50 x 50), one digit each,
// shown in bold green. Digits can be typed or pasted; anything else is
// ignored. Used by the sign-in code step and the lead form's phone and e-mail
// code dialogs.
class OtpField : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal shakeOffset READ shakeOffset WRITE setShakeOffset)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    explicit OtpField(int length = 4, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    int length() const { return m_length; }
    // A short horizontal shake: the entry is not right.
    void shake();
    bool isShaking() const { return m_shaking; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    qreal shakeOffset() const { return m_shakeOffset; }
    void setShakeOffset(qreal v);

    static constexpr int boxSize = 50;
    static constexpr int gap = 14;

Q_SIGNALS:
    void textChanged(const QString &text);
    // Every box is filled.
    void completed();
    // Enter or Return in the field (what the page's confirm button does); the
    // key goes on to the dialog around, as a line edit's does.
    void returnPressed();

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void append(const QString &input);
    int m_length;
    QString m_text;
    qreal m_shakeOffset = 0;
    bool m_shaking = false;
};

} // namespace orvane::ui
