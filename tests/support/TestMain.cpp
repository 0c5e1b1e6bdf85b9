#include "TestMain.h"

#include <QApplication>
#include <QFileInfo>
#include <QList>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <utility>

namespace orvane::testing {

namespace {
struct Entry {
    QByteArray name;
    TestFactory factory;
};
QList<Entry> &registry()
{
    static QList<Entry> entries;
    return entries;
}
} // namespace

bool registerTestClass(const char *sourceFile, TestFactory factory)
{
    registry().append({QFileInfo(QString::fromUtf8(sourceFile)).completeBaseName().toUtf8(), std::move(factory)});
    return true;
}

} // namespace orvane::testing

int main(int argc, char **argv)
{
    using orvane::testing::registry;
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);

    // The first argument may name one test; the rest are QTest's.
    const QList<orvane::testing::Entry> &all = registry();
    QList<const orvane::testing::Entry *> chosen;
    if (argc > 1) {
        for (const auto &e : all)
            if (e.name == argv[1])
                chosen << &e;
    }
    QList<char *> args{argv[0]};
    if (!chosen.isEmpty()) {
        for (int i = 2; i < argc; ++i)
            args << argv[i];
    } else {
        if (argc > 1 && argv[1][0] != '-') {
            std::fprintf(stderr, "no test named %s; the tests here are:\n", argv[1]);
            for (const auto &e : all)
                std::fprintf(stderr, "  %s\n", e.name.constData());
            return 2;
        }
        for (const auto &e : all)
            chosen << &e;
        for (int i = 1; i < argc; ++i)
            args << argv[i];
    }
    int failures = 0;
    for (const auto *e : chosen) {
        std::unique_ptr<QObject> test = e->factory();
        failures += QTest::qExec(test.get(), int(args.size()), args.data());
    }
    return failures;
}
