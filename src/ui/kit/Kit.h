#pragma once

// The shared controls every screen is made of: black and white, full-width
// buttons 50 high, one text style.

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <optional>

class QHBoxLayout;

namespace orvane::ui {

// The application font family (a Debian font stands in for the house font).
QString appFontFamily();

// A text: size fixed in pixels (the system text size does not enlarge it),
// black by default, ellipsis when it does not fit (unless wrapping).
class AppText : public QLabel {
    Q_OBJECT
public:
    struct Style {
        qreal fontSize = 14;
        QColor color = Qt::black;
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        int weight = 400; // 100..900
        bool underline = false;
        qreal height = 1.0;
        bool wrap = false; // false: one line with ellipsis
    };
    explicit AppText(const QString &text, qreal fontSize = 14, QWidget *parent = nullptr);
    AppText(const QString &text, const Style &style, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString fullText() const { return m_text; }
    void setStyle(const Style &style);
    const Style &style() const { return m_style; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void refresh();
    QString m_text;
    Style m_style;
};

// Black filled button 50 high, white caption size 17, radius 8.
class SimpleButton : public QPushButton {
    Q_OBJECT
public:
    explicit SimpleButton(const QString &text, QWidget *parent = nullptr, std::function<void()> onTap = {});
};

// White (or near-white) button with a black border, bold black caption.
class BorderButton : public QPushButton {
    Q_OBJECT
public:
    explicit BorderButton(const QString &text, QWidget *parent = nullptr, std::function<void()> onTap = {},
                          const QColor &fill = Qt::white);
};

// A labelled text field: the label is its hint until the field first changes
// focus, then `hint`; submitting hands focus to the next field.
class FloatTextInputField : public QLineEdit {
    Q_OBJECT
public:
    using Validator = std::function<std::optional<QString>(const QString &)>; // error text or nothing
    FloatTextInputField(const QString &label, const QString &hint = {}, QWidget *parent = nullptr);

    void setNextField(QWidget *next) { m_next = next; }
    void setFieldValidator(Validator v) { m_validator = std::move(v); }
    // Runs the validator; shows and returns the error (nothing when valid).
    std::optional<QString> validate();
    QString label() const { return m_label; }
    bool hasFocusChanged() const { return m_focusChanged; }
    // The error label shown under the field (owned by the caller's layout, may be null).
    void setErrorLabel(QLabel *label) { m_error = label; }

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void updateHint();
    QString m_label;
    QString m_hint;
    QWidget *m_next = nullptr;
    Validator m_validator;
    QLabel *m_error = nullptr;
    bool m_focusChanged = false;
};

// A detail row: title (300 wide), a dash, the value, an optional sub-value and button.
struct RowThreeTextOptions {
    QString buttonText;
    bool isActionButtonBlack = false;
    std::function<void()> onTapButton;
    QString titleSubValue;
    QColor titleSubValueColor = Qt::black;
    QColor titleValueColor = Qt::black;
};
QWidget *rowThreeText(const QString &title, const QString &value, const RowThreeTextOptions &options = {},
                      QWidget *parent = nullptr);

// A row: the title in bold size 20, then the caller's controls.
QWidget *cardTitleIcon(const QList<QWidget *> &controls, const QString &title, QWidget *parent = nullptr);

// A white rounded card with a light border, the container of list rows.
class Card : public QFrame {
    Q_OBJECT
public:
    explicit Card(QWidget *parent = nullptr);
};

// A page header: back arrow (optional), title, room for actions at the right.
class PageHeader : public QWidget {
    Q_OBJECT
public:
    explicit PageHeader(const QString &title, bool showBack = true, QWidget *parent = nullptr);
    void setTitle(const QString &title);
    void addAction(QWidget *w);
    QPushButton *backButton() const { return m_back; }

Q_SIGNALS:
    void backClicked();

private:
    AppText *m_title;
    QPushButton *m_back = nullptr;
    QHBoxLayout *m_row;
};

} // namespace orvane::ui
