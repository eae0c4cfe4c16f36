#include "devices/RecorderAddress.h"

#include <QTest>

using vemo_client::RecorderAddress;

/// Addresses of recorders as people type them.
class tst_RecorderAddress : public QObject
{
    Q_OBJECT

private slots:
    void readsWhatIsTyped_data();
    void readsWhatIsTyped();
    void saysWhatIsWrong_data();
    void saysWhatIsWrong();
    void takesTheLoginOutOfAPastedAddress_data();
    void takesTheLoginOutOfAPastedAddress();
};

void tst_RecorderAddress::takesTheLoginOutOfAPastedAddress_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("parts"); // address, user, password; none: it carries no login

    const auto row = [](const char* name, const char* typed, const QStringList& parts) {
        QTest::newRow(name) << QString::fromLatin1(typed) << parts;
    };
    const auto text = [](const char* part) { return QString::fromLatin1(part); };
    row("none", "rtsp://10.0.0.5/live", {});
    row("in the path", "rtsp://10.0.0.5/a@b", {});
    row("both", " rtsp://admin:secret@10.0.0.5:554/live/1 ",
        {text("rtsp://10.0.0.5:554/live/1"), text("admin"), text("secret")});
    row("user alone", "admin@nvr", {text("nvr"), text("admin"), QString()});
    row("percent-encoded", "https://a%40b:p%3Aq%2F@nvr/", {text("https://nvr/"), text("a@b"), text("p:q/")});
    row("an @ and a : in the password", "rtsp://a:b@c:d@nvr/x", {text("rtsp://nvr/x"), text("a"), text("b@c:d")});
    row("IPv6", "rtsp://a:b@[fd00::1]:554/", {text("rtsp://[fd00::1]:554/"), text("a"), text("b")});
    row("empty", "rtsp://@nvr/", {text("rtsp://nvr/"), QString(), QString()});
}

void tst_RecorderAddress::takesTheLoginOutOfAPastedAddress()
{
    QFETCH(const QString, typed);
    QFETCH(const QStringList, parts);
    const auto split = RecorderAddress::splitLogin(typed);
    QCOMPARE(split ? (QStringList{split->address, split->user, split->password}) : QStringList(), parts);
}

void tst_RecorderAddress::readsWhatIsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("shown"); // where recorders are listed
    QTest::addColumn<QString>("kind");  // "direct" or not, "numbered" or not

    const auto row = [](const char* name, const char* typed, const char* url, const char* shown,
                        const char* kind = "") {
        QTest::newRow(name) << QString::fromUtf8(typed) << QString::fromLatin1(url) << QString::fromUtf8(shown)
                            << QString::fromLatin1(kind);
    };
    row("numbers", "192.168.1.20", "http://192.168.1.20", "192.168.1.20");
    row("numbers with zeros in front", "192.168.001.010:0080", "http://192.168.1.10:80", "192.168.1.10:80");
    row("zeros in front that are no octal number", "10.0.0.089", "http://10.0.0.89", "10.0.0.89");
    row("numbers, one of them zero", "http://10.0.0.0/00", "http://10.0.0.0/00", "10.0.0.0");
    row("name and port, blanks around", "  nvr.example:8080 ", "http://nvr.example:8080", "nvr.example:8080");
    row("bare IPv6", "fd00::1:20", "http://[fd00::1:20]", "[fd00::1:20]");
    row("IPv6 with port", "https://[fd00::20]:8443", "https://[fd00::20]:8443", "https://[fd00::20]:8443");
    row("scheme in capitals, lone slash", "HTTPS://nvr/", "https://nvr", "https://nvr");
    row("device service", "https://nvr.example/onvif/device_service", "https://nvr.example/onvif/device_service",
        "https://nvr.example");
    row("host of letters that looks like a number", "1a", "http://1a", "1a");
    row("fragment is dropped", "http://nvr/onvif/device_service#top", "http://nvr/onvif/device_service", "nvr");
    row("replay", "rtsp://10.0.0.5:8554/replay/1", "rtsp://10.0.0.5:8554/replay/1", "rtsp://10.0.0.5:8554", "direct");
    row("replay by number", "rtsps://nvr/{channel}/main?x=1", "rtsps://nvr/%7Bchannel%7D/main?x=1", "rtsps://nvr",
        "direct numbered");
    row("replay by number, encoded", "rtsp://nvr/%7Bchannel%7D", "rtsp://nvr/%7Bchannel%7D", "rtsp://nvr",
        "direct numbered");
    row("blanks, at signs and other scripts behind the host", "rtsp://nvr/%20%40%2F\xe4\xb8\xad%E3%80%80",
        "rtsp://nvr/%20%40%2F%E4%B8%AD%E3%80%80", "rtsp://nvr", "direct");
}

void tst_RecorderAddress::readsWhatIsTyped()
{
    QFETCH(const QString, typed);
    QFETCH(const QString, url);
    QFETCH(const QString, shown);
    QFETCH(const QString, kind);
    const RecorderAddress address = RecorderAddress::parse(typed);
    QCOMPARE(address.problem, QString());
    QCOMPARE(address.url.toString(QUrl::FullyEncoded), url);
    QCOMPARE(RecorderAddress::text(address.url), shown);
    QCOMPARE(RecorderAddress::isDirect(address.url), kind.contains(QLatin1String("direct")));
    QCOMPARE(RecorderAddress::hasChannelNumber(address.url), kind.contains(QLatin1String("numbered")));
    // As it is shown where it can be changed.
    const QString again = RecorderAddress::typed(address.url);
    QVERIFY2(RecorderAddress::parse(again).url == address.url, qPrintable(again));
}

void tst_RecorderAddress::saysWhatIsWrong_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("says");

    QTest::newRow("nothing") << "  "
                             << "Type the address";
    QTest::newRow("three numbers, which would become another host") << "192.168.1"
                                                                    << "four";
    QTest::newRow("number above 255") << "192.168.1.300"
                                      << "four";
    QTest::newRow("one number") << "12345"
                                << "four";
    QTest::newRow("blank inside") << "192.168.1.20 8080"
                                  << "spaces";
    QTest::newRow("newline inside") << "nvr\nHost: other"
                                    << "spaces";
    QTest::newRow("login inside") << "http://admin:secret@nvr"
                                  << "login";
    QTest::newRow("login without scheme") << "admin@nvr"
                                          << "login";
    QTest::newRow("password with a slash, not encoded") << "rtsp://admin:12/ss@10.0.0.5/live"
                                                        << "behind the host";
    QTest::newRow("password in the path") << "rtsp://10.0.0.5/user=admin&password=secret&channel={channel}"
                                          << "stored readable";
    QTest::newRow("password in the query") << "http://nvr/onvif?Pwd=secret"
                                           << "stored readable";
    QTest::newRow("port zero") << "nvr:0"
                               << "port";
    QTest::newRow("port above all") << "nvr:70000"
                                    << "port";
    QTest::newRow("port of letters") << "nvr:http"
                                     << "port";
    QTest::newRow("other scheme") << "ftp://nvr"
                                  << "begin with";
    QTest::newRow("no host") << "http://"
                             << "no host";
    QTest::newRow("path only") << "http:///onvif"
                               << "no host";
    QTest::newRow("too long") << QString(5000, QLatin1Char('a')) << "longer";
}

void tst_RecorderAddress::saysWhatIsWrong()
{
    QFETCH(const QString, typed);
    QFETCH(const QString, says);
    const RecorderAddress address = RecorderAddress::parse(typed);
    QVERIFY2(address.url.isEmpty(), qPrintable(address.url.toString()));
    QVERIFY2(address.problem.contains(says), qPrintable(address.problem));
    QVERIFY2(!address.problem.contains(QLatin1String("secret")), "the password is repeated in the words");
}

QTEST_APPLESS_MAIN(tst_RecorderAddress)
#include "tst_RecorderAddress.moc"
