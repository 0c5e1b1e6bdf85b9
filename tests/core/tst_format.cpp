#include "TestMain.h"
#include "core/Format.h"
#include "core/Settings.h"
#include "core/Version.h"

#include <QTemporaryDir>
#include <QTest>

using namespace orvane;

class TestFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void currency_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("withSymbol");
        QTest::addColumn<QString>("without");
        QTest::newRow("zero") << 0.0 << QStringLiteral("₹ 0.00") << "0.00";
        QTest::newRow("lakh") << 100000.0 << QStringLiteral("₹ 1,00,000.00") << "1,00,000.00";
        QTest::newRow("twelve lakh") << 1200000.0 << QStringLiteral("₹ 12,00,000.00") << "12,00,000.00";
        QTest::newRow("crore") << 123456789.5 << QStringLiteral("₹ 12,34,56,789.50") << "12,34,56,789.50";
        QTest::newRow("thousand") << 1000.0 << QStringLiteral("₹ 1,000.00") << "1,000.00";
        QTest::newRow("two and a half") << 2.5 << QStringLiteral("₹ 2.50") << "2.50";
        QTest::newRow("negative") << -5.0 << QStringLiteral("-₹ 5.00") << "-5.00";
        QTest::newRow("negative lakh") << -150000.25 << QStringLiteral("-₹ 1,50,000.25") << "-1,50,000.25";
        QTest::newRow("half paisa up") << 1.005 << QStringLiteral("₹ 1.01") << "1.01";
        QTest::newRow("rounds to zero") << -0.001 << QStringLiteral("₹ 0.00") << "0.00";
        QTest::newRow("beyond 64-bit paise") << 1e17 << QStringLiteral("₹ 1,00,00,00,00,00,00,00,000.00") << "1,00,00,00,00,00,00,00,000.00";
        QTest::newRow("not a number") << qQNaN() << QStringLiteral("₹ 0.00") << "0.00";
        QTest::newRow("infinite") << -qInf() << QStringLiteral("₹ 0.00") << "0.00";
    }
    void currency()
    {
        QFETCH(double, amount);
        QFETCH(QString, withSymbol);
        QFETCH(QString, without);
        QCOMPARE(currencyFormat(amount), withSymbol);
        QCOMPARE(currencyFormatWothoutSymbol(amount), without);
    }

    void capitalize_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("mixed") << "hELLO wORLD" << "Hello world";
        QTest::newRow("single") << "a" << "A";
        QTest::newRow("upper") << "ABC" << "Abc";
        QTest::newRow("empty") << "" << "";
    }
    void capitalize()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(StringExtension::capitalize(in), out);
    }

    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 6.0 << "6.0";
        QTest::newRow("sum") << (10.1 + 20.2) << "30.299999999999997";
        QTest::newRow("half") << 0.5 << "0.5";
        QTest::newRow("negative whole") << -3.0 << "-3.0";
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(doubleText(value), text);
    }

    void rounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<double>("rounded");
        QTest::newRow("2.345") << 2.345 << 2 << 2.35;
        QTest::newRow("2.675") << 2.675 << 2 << 2.68;
        QTest::newRow("-2.5") << -2.5 << 0 << -3.0;
        QTest::newRow("66.666") << 66.666 << 0 << 67.0;
        QTest::newRow("12.5") << 12.5 << 0 << 13.0;
    }
    void rounding()
    {
        QFETCH(double, value);
        QFETCH(int, places);
        QFETCH(double, rounded);
        QCOMPARE(roundHalfUp(value, places), rounded);
    }

    void versions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("cmp");
        QTest::newRow("newer minor") << "2.6.0" << "2.5.4" << 1;
        QTest::newRow("newer major") << "3.0.0" << "2.5.4" << 1;
        QTest::newRow("same") << "2.5.4" << "2.5.4" << 0;
        QTest::newRow("older") << "2.5.3" << "2.5.4" << -1;
        QTest::newRow("two digit part") << "2.10.0" << "2.9.9" << 1;
        QTest::newRow("short") << "2.5" << "2.5.0" << 0;
        QTest::newRow("build tail") << "2.5.4+7" << "2.5.4" << 0;
        QTest::newRow("garbage") << "abc" << "0.0.0" << 0;
        QTest::newRow("huge part does not overflow") << "99999999999999999.0.0" << "2.5.4" << 1;
    }
    void versions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, cmp);
        QCOMPARE(compareVersions(a, b), cmp);
        QCOMPARE(compareVersions(b, a), -cmp);
        QCOMPARE(versionNumber(a) <=> versionNumber(b), cmp <=> 0);
    }

    // A value that cannot be used is said once at load, naming the setting and
    // where it came from (never the value), and is ignored: the default stands.
    void unusableSettings_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("warning"); // "" = none
        const QString ignored = QStringLiteral("; it is ignored");
        QTest::newRow("URL as probe address") << QByteArray("ORVANE_PROBE_ADDRESSES") << QByteArray("http://127.0.0.1:8090/probe")
                                              << "setting probe_addresses from ORVANE_PROBE_ADDRESSES has an entry (number 1) that is not host:port" + ignored;
        QTest::newRow("one good, one bad probe address") << QByteArray("ORVANE_PROBE_ADDRESSES") << QByteArray("127.0.0.1:9, localhost")
                                                         << "setting probe_addresses from ORVANE_PROBE_ADDRESSES has an entry (number 2) that is not host:port" + ignored;
        QTest::newRow("abc as time-out") << QByteArray("ORVANE_HTTP_TIMEOUT") << QByteArray("abc")
                                         << "setting http_timeout from ORVANE_HTTP_TIMEOUT is not a positive whole number of seconds" + ignored;
        QTest::newRow("zero time-out") << QByteArray("ORVANE_HTTP_TIMEOUT") << QByteArray("0")
                                       << "setting http_timeout from ORVANE_HTTP_TIMEOUT is not a positive whole number of seconds" + ignored;
        QTest::newRow("ftp backend") << QByteArray("ORVANE_BACKEND_URL") << QByteArray("ftp://x")
                                     << "setting backend_url from ORVANE_BACKEND_URL is not a valid http(s) address" + ignored;
        QTest::newRow("backend without scheme") << QByteArray("ORVANE_BACKEND_URL") << QByteArray("127.0.0.1:8090")
                                                << "setting backend_url from ORVANE_BACKEND_URL is not a valid http(s) address" + ignored;
        QTest::newRow("http socket") << QByteArray("ORVANE_SOCKET_URL") << QByteArray("http://127.0.0.1:8091")
                                     << "setting socket_url from ORVANE_SOCKET_URL is not a valid ws(s) address" + ignored;
        QTest::newRow("port out of range") << QByteArray("ORVANE_HANDOFF_PORT") << QByteArray("70000")
                                           << "setting handoff_port from ORVANE_HANDOFF_PORT is not a port number (1 to 65535)" + ignored;
        QTest::newRow("good backend") << QByteArray("ORVANE_BACKEND_URL") << QByteArray("http://127.0.0.1:8090") << "";
        QTest::newRow("good socket") << QByteArray("ORVANE_SOCKET_URL") << QByteArray("wss://socket.example.test") << "";
        QTest::newRow("a token is never judged") << QByteArray("ORVANE_UPLOAD_TOKEN") << QByteArray("ftp://not-a-url") << "";
    }
    void unusableSettings()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(QString, warning);
        Settings::instance(); // made (and read once) before the log is watched
        QStringList log;
        static QStringList *sink = nullptr;
        sink = &log;
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &ctx, const QString &m) {
            if (sink && QLatin1String(ctx.category) == QLatin1String("orvane.settings"))
                sink->append(m);
        });
        qputenv(variable.constData(), value);
        Settings::instance().reload();
        qunsetenv(variable.constData());
        qInstallMessageHandler(previous);
        sink = nullptr;
        const SettingsValues v = Settings::instance().values();
        const SettingsValues defaults;
        Settings::instance().reload();
        if (warning.isEmpty()) {
            QVERIFY2(log.isEmpty(), qPrintable(log.join('\n')));
            return;
        }
        QCOMPARE(log, QStringList{warning});
        QCOMPARE(Settings::instance().problems(), QStringList());
        for (const QString &line : log)
            QVERIFY(!line.contains(QString::fromUtf8(value)));
        // The entry is ignored: what stands is the default (or the good entries).
        if (variable == "ORVANE_PROBE_ADDRESSES")
            QCOMPARE(v.probeAddresses, value.contains("127.0.0.1:9") ? QStringList{QStringLiteral("127.0.0.1:9")} : QStringList());
        if (variable == "ORVANE_HTTP_TIMEOUT")
            QCOMPARE(v.httpTimeoutSeconds, defaults.httpTimeoutSeconds);
        if (variable == "ORVANE_BACKEND_URL")
            QCOMPARE(v.backendUrl, defaults.backendUrl);
        if (variable == "ORVANE_SOCKET_URL")
            QCOMPARE(v.socketUrl, defaults.socketUrl);
        if (variable == "ORVANE_HANDOFF_PORT")
            QCOMPARE(v.handoffPort, defaults.handoffPort);
    }

    void unusableSettingInTheConfigFile()
    {
        QTemporaryDir dir;
        const QString conf = dir.filePath(QStringLiteral("orvane.conf"));
        QFile f(conf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("http_timeout=-5\nbackend_url=http://127.0.0.1:1\n");
        f.close();
        qputenv("ORVANE_CONFIG", conf.toUtf8());
        QTest::ignoreMessage(QtWarningMsg, "setting http_timeout from the config file is not a positive whole number of seconds; it is ignored");
        Settings::instance().reload();
        QCOMPARE(Settings::instance().values().httpTimeoutSeconds, 60);
        QCOMPARE(Settings::instance().values().backendUrl, QStringLiteral("http://127.0.0.1:1"));
        QCOMPARE(Settings::instance().problems().size(), 1);
        qunsetenv("ORVANE_CONFIG");
        Settings::instance().reload();
    }

    void settingsLayers()
    {
        QTemporaryDir dir;
        const QString conf = dir.filePath(QStringLiteral("orvane.conf"));
        QFile f(conf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("backend_url=http://127.0.0.1:1/\nhttp_timeout=7\nhandoff_port=5000\n");
        f.close();
        qputenv("ORVANE_CONFIG", conf.toUtf8());
        qputenv("ORVANE_HANDOFF_PORT", "41000");
        qputenv("ORVANE_PROBE_ADDRESSES", "127.0.0.1:9, 127.0.0.1:10");
        Settings::instance().reload();
        const auto &v = Settings::instance().values();
        QCOMPARE(v.backendUrl, QStringLiteral("http://127.0.0.1:1"));
        QCOMPARE(v.httpTimeoutSeconds, 7);
        QCOMPARE(v.handoffPort, quint16(41000)); // the environment wins over the file
        QCOMPARE(v.probeAddresses, QStringList({QStringLiteral("127.0.0.1:9"), QStringLiteral("127.0.0.1:10")}));
        QCOMPARE(Settings::instance().endpoint(QStringLiteral("ws-force-update-popup")).toString(),
                 QStringLiteral("http://127.0.0.1:1/orvane-new/ws-force-update-popup"));
        QCOMPARE(Settings::instance().mediaUrl(QStringLiteral("images/drawing"), QStringLiteral("a b?.pdf")).toString(QUrl::FullyEncoded),
                 QStringLiteral("http://127.0.0.1:1/orvane-new/media/backend/images/drawing/a%20b%3F.pdf"));
        QVERIFY(v.uploadToken.isEmpty());
        // A file name from the server stays inside its folder.
        QVERIFY(Settings::instance().mediaUrl(QStringLiteral("userfiles"), QStringLiteral("..")).isEmpty());
        QVERIFY(Settings::instance().mediaUrl(QStringLiteral("images/../.."), QStringLiteral("a.png")).isEmpty());
        QCOMPARE(Settings::instance().mediaUrl(QStringLiteral("images/drawing"), QStringLiteral("../../b.png")).path(QUrl::FullyEncoded),
                 QStringLiteral("/orvane-new/media/backend/images/drawing/..%2F..%2Fb.png"));
        qunsetenv("ORVANE_CONFIG");
        qunsetenv("ORVANE_HANDOFF_PORT");
        qunsetenv("ORVANE_PROBE_ADDRESSES");
        Settings::instance().reload();
    }
};

ORVANE_TEST_MAIN(TestFormat)
#include "tst_format.moc"
