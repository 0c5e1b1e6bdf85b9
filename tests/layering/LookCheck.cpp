// Refuses a look written outside the theme: a style sheet set outside the
// kit, a button whose look a screen writes by hand, or a colour written as a
// literal (a hex colour, a numeric QColor) anywhere but the theme's own list.
// Run as
//
//     orvane-lookcheck <source root> [folder or file ...]
//
// (by default src/modules, src/shell, src/ui and assets/theme.qss); every
// refusal is printed as file:line: what was found, and the exit code is 1.

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// What may write colours and style sheets: the theme's list of roles, the
// theme and the look builder that turns roles into style sheet text.
const QStringList kThemeFiles = {
    QStringLiteral("src/ui/ThemeRoles.inc"),
    QStringLiteral("src/ui/Theme.cpp"),
    QStringLiteral("src/ui/Look.cpp"),
};

// Where a rule holds: everywhere it reads, or only outside the kit (the kit
// writes its own controls' themed style sheets), or only in the screens.
enum class Scope { Everywhere, OutsideKit, Screens };

struct Rule {
    QRegularExpression pattern;
    QString what;
    bool qssToo;
    Scope scope = Scope::Everywhere;
};

const QList<Rule> &rules()
{
    static const QList<Rule> list = {
        {QRegularExpression(QStringLiteral(R"(\bsetStyleSheet\s*\()")),
         QStringLiteral("a style sheet of its own (use ui::Look or a kit control)"), false},
        {QRegularExpression(QStringLiteral(R"(\bsetThemedStyle\s*\()")),
         QStringLiteral("a style sheet of its own (use ui::Look or a kit control)"), false, Scope::OutsideKit},
        // A button drawn by hand: the kit has the filled, outlined, bar, link
        // and tool buttons, and their looks for a button a screen makes itself.
        {QRegularExpression(QStringLiteral(R"(\bLook\s*\(\s*QStringLiteral\s*\(\s*"Q(?:Push|Tool)Button)")),
         QStringLiteral("a button's look of its own (use a kit button, or its look: ui::PrimaryButton::look, "
                        "OutlinedButton::look, BarButton::look, LinkButton::look, toolButtonLook)"),
         false, Scope::Screens},
        {QRegularExpression(QStringLiteral(R"(#(?:[0-9A-Fa-f]{8}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{3})(?![0-9A-Za-z_]))")),
         QStringLiteral("a hex colour (name it in src/ui/ThemeRoles.inc and ask for its role)"), true},
        {QRegularExpression(QStringLiteral(R"(\bQColor\s*[({]\s*(?:0x|[0-9]|QStringLiteral|QLatin1String|u?"))")),
         QStringLiteral("a numeric colour (ask ui::Theme::color for its role)"), false},
        {QRegularExpression(QStringLiteral(R"(\bQColor\s+\w+\s*[({]\s*(?:0x|[0-9]|QStringLiteral|QLatin1String|u?"))")),
         QStringLiteral("a numeric colour (ask ui::Theme::color for its role)"), false},
        {QRegularExpression(QStringLiteral(R"(\bQColor::fromRgb[aF]?\s*\(\s*(?:0x|[0-9]))")),
         QStringLiteral("a numeric colour (ask ui::Theme::color for its role)"), false},
        {QRegularExpression(QStringLiteral(R"(\bqRgba?\s*\()")),
         QStringLiteral("a numeric colour (ask ui::Theme::color for its role)"), false},
        {QRegularExpression(QStringLiteral(R"(\brgba?\s*\(\s*[0-9])")),
         QStringLiteral("a numeric colour (name it in src/ui/ThemeRoles.inc)"), true},
    };
    return list;
}

// The line without its comments (a block comment may run over lines).
QString code(const QString &line, bool &inBlock, bool qss)
{
    QString out;
    bool inString = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        const QChar next = i + 1 < line.size() ? line.at(i + 1) : QChar();
        if (inBlock) {
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                inBlock = false;
                ++i;
            }
            continue;
        }
        if (!inString && c == QLatin1Char('/') && next == QLatin1Char('*')) {
            inBlock = true;
            ++i;
            continue;
        }
        if (!qss && !inString && c == QLatin1Char('/') && next == QLatin1Char('/'))
            break;
        if (!qss && c == QLatin1Char('"') && (i == 0 || line.at(i - 1) != QLatin1Char('\\')))
            inString = !inString;
        out += c;
    }
    return out;
}

int checkFile(const QString &root, const QString &relative, QTextStream &err)
{
    if (kThemeFiles.contains(relative))
        return 0;
    QFile f(root + QLatin1Char('/') + relative);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    const bool qss = relative.endsWith(QLatin1String(".qss"));
    const bool screen = relative.startsWith(QLatin1String("src/modules/"));
    // The kit, and the look builder's declaration of the kit's themed style sheets.
    const bool kit = relative.startsWith(QLatin1String("src/ui/kit/")) || relative == QLatin1String("src/ui/Look.h");
    int problems = 0;
    bool inBlock = false;
    int number = 0;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++number;
        // An #include line names a file, never a colour.
        if (!qss && line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        const QString text = code(line, inBlock, qss);
        for (const Rule &rule : rules()) {
            if ((qss && !rule.qssToo) || (rule.scope == Scope::Screens && !screen)
                || (rule.scope == Scope::OutsideKit && kit))
                continue;
            const auto m = rule.pattern.match(text);
            if (!m.hasMatch())
                continue;
            err << relative << ':' << number << ": " << m.captured(0).trimmed() << ": " << rule.what << '\n';
            ++problems;
        }
    }
    return problems;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    if (args.isEmpty()) {
        err << "usage: orvane-lookcheck <source root> [folder or file ...]\n";
        return 2;
    }
    const QString root = args.takeFirst();
    if (args.isEmpty())
        args = {QStringLiteral("src/modules"), QStringLiteral("src/shell"), QStringLiteral("src/ui"),
                QStringLiteral("assets/theme.qss")};
    int problems = 0;
    int files = 0;
    for (const QString &target : std::as_const(args)) {
        const QString path = root + QLatin1Char('/') + target;
        if (QFileInfo(path).isFile()) {
            ++files;
            problems += checkFile(root, target, err);
            continue;
        }
        QDirIterator it(path, {QStringLiteral("*.h"), QStringLiteral("*.cpp"), QStringLiteral("*.inc")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            ++files;
            problems += checkFile(root, QDir(root).relativeFilePath(it.next()), err);
        }
    }
    if (files == 0) {
        err << "orvane-lookcheck: no source read under " << root << '\n';
        return 2;
    }
    if (problems > 0) {
        err << problems << " place(s) write a look of their own; the look belongs to ui::Theme and the kit.\n";
        return 1;
    }
    return 0;
}
