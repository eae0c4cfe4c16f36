// What the program's log lets through, and what it keeps.
#include <ProgramLog.h>
#include <SecretMask.h>

#include <QDebug>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using vemo_worker::ProgramLog;
using vemo_worker::SecretMask;

namespace {

QByteArray contentOf(const QString& folder)
{
    QByteArray content;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.log")}, QDir::Files);
    for (const QFileInfo& info : files) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly))
            content += file.readAll();
    }
    return content;
}

} // namespace

class ProgramLogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    }
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() { ProgramLog::instance().stop(); }

    void keepsSecretsOut_data()
    {
        QTest::addColumn<QString>("line");
        const auto row = [](const char* name, const char* line) { QTest::newRow(name) << QString::fromUtf8(line); };
        row("url", "DESCRIBE rtsp://admin:S3cretWort@10.0.0.5:554/a failed");
        row("url, at sign in it", "rtsp://admin:x@S3cretWort@10.0.0.5/a");
        row("url, slash in it", "http://admin:a/S3cretWort@host/onvif");
        row("two urls", "from rtsp://h/a to rtsps://u:S3cretWort@h/b and rtsp://h/c");
        row("header", "Authorization: Digest username=\"admin\", response=\"S3cretWort\"");
        row("proxy header", "proxy-authorization: Basic S3cretWortS3cretWort==");
        row("basic alone", "sending Basic S3cretWortQUJD");
        row("digest alone", "nonce=\"1\", response=\"S3cretWort\", uri=\"/\"");
        row("form", "user=admin&password=S3cretWort&next=1");
        row("spelling", "PWD = S3cretWort");
        row("spaces", "password: a S3cretWort, then");
        row("quoted", "password='a & S3cretWort' ok");
        row("json", "{\"password\": \"a\\\" S3cretWort\", \"user\": \"x\"}");
        row("xml", "<wsse:Password Type=\"...#PasswordText\">S3cretWort</wsse:Password>");
        row("environment", "VEMO_PASSWORD=S3cretWort");
    }
    void keepsSecretsOut()
    {
        QFETCH(QString, line);
        QVERIFY(ProgramLog::instance().start(m_dir->path(), ProgramLog::Level::Information));
        qWarning().noquote() << line;
        ProgramLog::instance().stop();
        const QByteArray content = contentOf(m_dir->path());
        QVERIFY2(content.contains("***"), content.constData());
        QVERIFY2(!content.contains("S3cretWort"), content.constData());
    }

    void keepsKnownSecretsOutInEverySpelling()
    {
        const QString secret = QStringLiteral("zwölf Löwen/7%");
        SecretMask::hide(secret);
        const QByteArray bytes = secret.toUtf8();
        for (const QByteArray& around : {QByteArray(), QByteArray("a"), QByteArray("ab"), QByteArray("admin:")}) {
            const QByteArray text = around + bytes + "!";
            const QByteArray encoded = text.toBase64();
            const QString masked = SecretMask::masked(QLatin1String(encoded));
            QVERIFY2(masked.contains(QStringLiteral("***")), encoded.constData());
            QVERIFY2(encoded.size() - masked.size() >= bytes.size(), qPrintable(masked));
        }
        QCOMPARE(SecretMask::masked(QStringLiteral("it is %1.").arg(secret)), QStringLiteral("it is ***."));
        QCOMPARE(SecretMask::masked(QLatin1String(bytes.toPercentEncoding().toLower())), QStringLiteral("***"));
    }

    void leavesOrdinaryLinesAlone_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("url") << QStringLiteral("rtsp://10.0.0.5:554/replay?token=1 answers 453");
        QTest::newRow("file") << QStringLiteral("file:///v/Gate@rec(1)@2026 is finished");
        QTest::newRow("words") << QStringLiteral("The password was refused by the recorder.");
    }
    void leavesOrdinaryLinesAlone()
    {
        QFETCH(QString, line);
        QCOMPARE(SecretMask::masked(line), line);
    }

    void aDeviceCannotForgeALine()
    {
        QVERIFY(ProgramLog::instance().start(m_dir->path(), ProgramLog::Level::Information));
        qWarning().noquote() << QStringLiteral("name \"x\n2026-01-10 08:00:00.000 E forged\r\x1b[2J\u202e\"");
        qDebug() << "too quiet to be kept";
        ProgramLog::instance().stop();
        const QByteArray content = contentOf(m_dir->path());
        QCOMPARE(content.count('\n'), 1);
        QVERIFY2(!content.contains('\r') && !content.contains('\x1b'), content.constData());
    }

    void turnsItsFilesOverAndKeepsThemPrivate()
    {
        constexpr qint64 fileBytes = 4000;
        QVERIFY(ProgramLog::instance().start(m_dir->path(), ProgramLog::Level::Debug, fileBytes));
        for (int i = 0; i < 400; ++i) {
            qInfo().noquote() << QStringLiteral("line %1 ").arg(i) + QString(60, QLatin1Char('x'));
            if (i % 100 == 0)
                QThread::msleep(1); // the queue is bounded
        }
        ProgramLog::instance().stop();
        const QFileInfoList files = QDir(m_dir->path()).entryInfoList(QDir::Files);
        QCOMPARE(files.size(), int(ProgramLog::files));
        for (const QFileInfo& info : files) {
            QVERIFY2(info.size() <= fileBytes, qPrintable(info.fileName()));
            QVERIFY(!(info.permissions() & (QFile::ReadGroup | QFile::ReadOther)));
        }
        QVERIFY(contentOf(m_dir->path()).contains("line 399 "));
    }

    void countsRepeatsInsteadOfWritingThem()
    {
        QVERIFY(ProgramLog::instance().start(m_dir->path(), ProgramLog::Level::Information));
        for (int i = 0; i < 50; ++i)
            ProgramLog::instance().write(ProgramLog::Level::Warning, "libav", QStringLiteral("bad frame"));
        ProgramLog::instance().stop();
        const QByteArray content = contentOf(m_dir->path());
        QCOMPARE(content.count("bad frame"), 1);
        QVERIFY2(content.contains("49 more times"), content.constData());
    }

    void goesOnWithoutAFolderToWriteTo()
    {
        QVERIFY(!ProgramLog::instance().start(m_dir->filePath(QStringLiteral("gone")), ProgramLog::Level::Debug));
        qWarning() << "nowhere to go";
        QVERIFY(ProgramLog::instance().path().isEmpty());
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(ProgramLogTest)
#include "ProgramLogTest.moc"
