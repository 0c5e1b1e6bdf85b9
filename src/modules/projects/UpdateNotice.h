#pragma once

#include <QDialog>
#include <QString>

namespace orvane::projects {

// "New Update Available": shown by the project list when the installed
// version is older than the built-in one. A click outside does not close it;
// "UPDATE" and "CLOSE" both only close it.
class UpdateNotice : public QDialog {
    Q_OBJECT
public:
    static UpdateNotice *show(QWidget *context, const QString &builtInVersion, const QString &installedVersion);
    // Presses the button with this caption, as a click would.
    bool press(const QString &caption);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    UpdateNotice(QWidget *parent, const QString &builtInVersion, const QString &installedVersion);
};

} // namespace orvane::projects
