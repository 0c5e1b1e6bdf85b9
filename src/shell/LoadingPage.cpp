/*
 * Puts a single logo on a white status page, nothing else.
 */
#include "shell/LoadingPage.h"

namespace orvane::shell {

LoadingPage::LoadingPage(QWidget *parent) : StatusPage(Qt::white, parent)
{
    setObjectName(QStringLiteral("LoadingPage"));
    addLogo(200);
}

} // namespace orvane::shell
