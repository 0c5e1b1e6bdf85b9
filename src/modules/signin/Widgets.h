#pragma once

// Small controls the sign-in road, the shell and the profile share.

#include "ui/DrawnAhead.h"
#include "ui/kit/Kit.h"

#include <QLabel>
#include <QPointer>
#include <QUrl>
#include <QWidget>

class QVBoxLayout;
class QPushButton;

namespace orvane::signin {

// Gives a page its white background and a column layout without margins.
QVBoxLayout *whitePage(QWidget *page);

// The look of a round icon-only push button (the app bars' back and menu
// buttons): no fill but `hover` under the pointer, corners of `radius`.
QList<ui::Look> iconPushButtonLook(qreal radius, ui::Role ink, ui::Role hover);

// A black title bar with a white centred title and, optionally, a round white back arrow.
class BlackAppBar : public ui::HeaderBar {
    Q_OBJECT
public:
    explicit BlackAppBar(const QString &title, bool showBack, int titleSize = 17, QWidget *parent = nullptr);
    QPushButton *backButton() const { return m_back; }

private:
    static Look barLook(int titleSize);
    QPushButton *m_back = nullptr;
};

// A kit text field with its caption floating above it once it holds text or
// focus (the label is the field's own hint before that), and its error below.
class LabelledField : public QWidget {
    Q_OBJECT
public:
    LabelledField(const QString &label, const QString &hint, QWidget *parent = nullptr);
    ui::FloatTextInputField *field() const { return m_field; }
    QLabel *errorLabel() const { return m_error; }
    // The message under the field, "" when none shows.
    QString errorText() const;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void updateCaption();
    ui::AppText *m_caption;
    ui::FloatTextInputField *m_field;
    QLabel *m_error;
};

// The profile picture: a file name in the backend's "userfiles" media folder,
// or the drawn stand-in when there is none.
class ProfileAvatar : public QWidget {
    Q_OBJECT
public:
    enum class Look {
        Header, // light placeholder picture; a picture that fails to load leaves the circle empty
        Drawer, // white circle with a person; a picture that fails to load shows the person
    };
    explicit ProfileAvatar(Look look, QWidget *parent = nullptr);
    void setFileName(const QString &fileName);
    QString fileName() const { return m_fileName; }
    bool hasPicture() const { return !m_picture.isNull(); }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;

private:
    int side() const { return qMin(width(), height()); }

    Look m_look;
    QString m_fileName;
    QImage m_picture;
    ui::DrawnAhead m_placeholder; // the stand-in picture of the header look
    bool m_failed = false;
    bool m_loading = false;
    quint64 m_ticket = 0;
};

// A piece of underlined text that acts as a link: Tab reaches it, Enter or
// Space follows it as a click does, and a screen reader calls it a link.
class TextLink : public QLabel {
    Q_OBJECT
public:
    explicit TextLink(const QString &text, int fontSize = 14, QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
};

// A kit text that never shortens itself: it asks for the room of its whole text.
ui::AppText *wholeText(const QString &text, const ui::AppText::Style &style, QWidget *parent);

// The server's message of an answer that cannot go on, or the usual text when it gave none.
void showServerMessage(QWidget *context, const QString &msg);

// A black bar with a short message at the bottom of the window, gone after `ms`.
void showSnackBar(QWidget *context, const QString &text, int ms = 2000);

} // namespace orvane::signin
