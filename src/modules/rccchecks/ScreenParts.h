#pragma once

// Pieces the checklist and report screens share: the black bottom bar,
// dividers, labels and the drawn pictures. The title bar is ui::TitleBar.

#include "ui/kit/Kit.h"

#include <QFrame>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>

namespace orvane::rccchecks {

// A full-width black bar 40 px high with white captions; several captions are
// split by white dividers.
QWidget *bottomBar(const QStringList &captions, QList<QPushButton *> *buttons, QWidget *parent);

QFrame *divider(QWidget *parent, const QColor &color = ui::Theme::color(ui::Role::ChecklistDivider));

ui::AppText *boldText(const QString &text, qreal size, QWidget *parent);

// The look of the screens' multi-line text fields: a grey outline, black while focused.
ui::Look noteFieldLook();

// A button drawn as a rounded outline around its caption (links like "View Docs").
QPushButton *outlineLink(const QString &text, QWidget *parent, int fontSize = 14);

// The button that shows a picture and answers a click.
class PictureButton : public QPushButton {
    Q_OBJECT
public:
    PictureButton(const QPixmap &picture, QSize box, QWidget *parent = nullptr);
    void setPicture(const QPixmap &picture);
};

// Drawn pictures.
namespace Pictures {
QPixmap addFile(int size);        // the "add a file" tile
QPixmap pdf(int size);            // a PDF document
QPixmap videoCamera(int size);    // a video file
QPixmap closeMark(int size);      // removes a picked file
QPixmap chevron(bool up, int size);
QPixmap dash(int width);          // between a row's label and its value
QPixmap broken(int size);         // a picture that could not be read
QPixmap waiting(int size);        // a picture still loading
} // namespace Pictures

// A local picture file scaled to fill `box` (cropped), or the broken picture.
QPixmap localPicture(const QString &path, QSize box);

} // namespace orvane::rccchecks
