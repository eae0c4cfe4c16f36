#include "devices/DeviceListFile.h"

#include <QTest>

using vemo_client::DeviceListFile;
using vemo_data::DevKind;
using vemo_data::DevRecord;

/// The list of recorders as a file, as it is written here and as others fill it in.
class tst_DeviceListFile : public QObject
{
    Q_OBJECT

private slots:
    void readsWhatItWrote();
    void readsWhatOthersWrote_data();
    void readsWhatOthersWrote();
};

void tst_DeviceListFile::readsWhatItWrote()
{
    DevRecord recorder;
    recorder.name = QStringLiteral("=Gate; \"North\", Süd\n2");
    recorder.address = QUrl(QStringLiteral("https://admin:secret@nvr:8443/onvif"));
    recorder.user = QStringLiteral("-root");
    recorder.group = QStringLiteral("'quoted'");
    recorder.enabled = false;
    recorder.pinnedKeySha256 = QByteArray(32, 'k');
    DevRecord source;
    source.address = QUrl(QStringLiteral("rtsp://10.0.0.5/my%20cameras/%7Bchannel%7D"));
    source.kind = DevKind::RtspSource;
    source.channelCount = 6;
    const QByteArray bytes = DeviceListFile::write({recorder, source});
    QVERIFY(!bytes.contains("secret") && !bytes.contains("kkkk"));
    const DeviceListFile::Content content = DeviceListFile::read(bytes);
    QCOMPARE(content.problems, QStringList());
    QCOMPARE(content.records.size(), 2);
    const DevRecord& first = content.records.at(0);
    QCOMPARE(first.name, QStringLiteral("=Gate; \"North\", Süd 2"));
    QCOMPARE(first.address, QUrl(QStringLiteral("https://nvr:8443/onvif")));
    QCOMPARE(first.user, recorder.user);
    QCOMPARE(first.group, recorder.group);
    QVERIFY(!first.enabled);
    QCOMPARE(content.records.at(1).address.toString(QUrl::FullyEncoded), source.address.toString(QUrl::FullyEncoded));
    QCOMPARE(content.records.at(1).kind, DevKind::RtspSource);
    QCOMPARE(content.records.at(1).channelCount, 6);
}

void tst_DeviceListFile::readsWhatOthersWrote_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("read"); // "name|address|user|channels|enabled" of each
    QTest::addColumn<QString>("problem");
    const auto row = [](const char* name, const QByteArray& bytes, const char* read, const char* problem = "") {
        QTest::newRow(name) << bytes << QString::fromUtf8(read) << QString::fromLatin1(problem);
    };
    row("semicolons, capitals, other order", "Enabled;ADDRESS;Name\nNO;10.0.0.5;Gate\n\n", "Gate|http://10.0.0.5||0|0");
    row("no end of line, more fields than columns", "address\n10.0.0.5,x,y", "|http://10.0.0.5||0|1");
    row("no header", "10.0.0.5,Gate\n", "", "address");
    row("nothing", "", "", "address");
    row("password in the address", "name,address\na,http://u:p@nvr\nb,nvr\n", "b|http://nvr||0|1",
        "Line 2: The address");
    row("no address", "name,address\na,\n", "", "Line 2:");
    row("quote that never ends", "address,name\nnvr,\"abc\n10.0.0.6,b\n", "abc 10.0.0.6,b|http://nvr||0|1");
    row("channels beyond all", "address,channels\nrtsp://nvr/a,99999999999\nrtsp://nvr/b,5000\n",
        "|rtsp://nvr/a||1|1 |rtsp://nvr/b||1024|1");
    row("recorder that says live", "address,use\nhttp://nvr,live\n", "|http://nvr||0|1");
    row("other character set",
        "address,name\nnvr,S\xfc"
        "d\n",
        "S\xef\xbf\xbd"
        "d|http://nvr||0|1");
    row("NULs", QByteArray("address,name\nnvr,a\0b\n", 21), "ab|http://nvr||0|1");
    row("too large", QByteArray(DeviceListFile::largestBytes + 1, 'a'), "", "larger");
    row("too many", "address\n" + QByteArray("nvr\n").repeated(DeviceListFile::mostRecords + 1), "*", "More recorders");
}

void tst_DeviceListFile::readsWhatOthersWrote()
{
    QFETCH(const QByteArray, bytes);
    QFETCH(const QString, read);
    QFETCH(const QString, problem);
    const DeviceListFile::Content content = DeviceListFile::read(bytes);
    if (read == QLatin1String("*")) {
        QCOMPARE(content.records.size(), DeviceListFile::mostRecords);
    } else {
        QStringList lines;
        for (const DevRecord& record : content.records)
            lines.append(QStringList{record.name, record.address.toString(), record.user,
                                     QString::number(record.channelCount), QString::number(int(record.enabled))}
                             .join(QLatin1Char('|')));
        QCOMPARE(lines.join(QLatin1Char(' ')), read);
    }
    QCOMPARE(content.problems.isEmpty(), problem.isEmpty());
    if (!problem.isEmpty())
        QVERIFY2(content.problems.first().contains(problem), qPrintable(content.problems.first()));
}

QTEST_GUILESS_MAIN(tst_DeviceListFile)
#include "tst_DeviceListFile.moc"
