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
};

void tst_RecorderAddress::readsWhatIsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("isDirect");

    QTest::newRow("numbers") << "192.168.1.20"
                             << "http://192.168.1.20" << false;
    QTest::newRow("name and port, blanks around") << "  nvr.example:8080 "
                                                  << "http://nvr.example:8080" << false;
    QTest::newRow("bare IPv6") << "fd00::1:20"
                               << "http://[fd00::1:20]" << false;
    QTest::newRow("IPv6 with port") << "https://[fd00::20]:8443"
                                    << "https://[fd00::20]:8443" << false;
    QTest::newRow("scheme in capitals, lone slash") << "HTTPS://nvr/"
                                                    << "https://nvr" << false;
    QTest::newRow("device service") << "https://nvr.example/onvif/device_service"
                                    << "https://nvr.example/onvif/device_service" << false;
    QTest::newRow("host of letters that looks like a number") << "1a"
                                                              << "http://1a" << false;
    QTest::newRow("fragment is dropped") << "http://nvr/onvif/device_service#top"
                                         << "http://nvr/onvif/device_service" << false;
    QTest::newRow("replay") << "rtsp://10.0.0.5:8554/replay/1"
                            << "rtsp://10.0.0.5:8554/replay/1" << true;
    QTest::newRow("replay by number") << "rtsps://nvr/{channel}/main?x=1"
                                      << "rtsps://nvr/%7Bchannel%7D/main?x=1" << true;
}

void tst_RecorderAddress::readsWhatIsTyped()
{
    QFETCH(const QString, typed);
    QFETCH(const QString, url);
    QFETCH(const bool, isDirect);
    const RecorderAddress address = RecorderAddress::parse(typed);
    QCOMPARE(address.problem, QString());
    QCOMPARE(address.url.toString(QUrl::FullyEncoded), url);
    QCOMPARE(RecorderAddress::isDirect(address.url), isDirect);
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
