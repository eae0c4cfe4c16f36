#include <CliParser.h>

#include <QTemporaryDir>
#include <QTest>

using vemo_client::CliCommand;
using vemo_client::CliParser;
using vemo_client::ExitCode;

/// What a command line is taken for, and what a wrong one is told.
class tst_CliParser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusesWhatMakesNoSense_data();
    void refusesWhatMakesNoSense();
    void takesACompleteDownload();
    void takesChannelsOnceEachInTheirOrder_data();
    void takesChannelsOnceEachInTheirOrder();
    void readsThePasswordFromTheFilesFirstLine_data();
    void readsThePasswordFromTheFilesFirstLine();
    void prefersThePasswordFileToTheEnvironment();
    void neverRepeatsALoginFromTheAddress();
    void takesAPinWithAndWithoutColons();
    void opensTheWindowWithoutAVerb();
    void helpsAndTellsItsVersionForEachVerb_data();
    void helpsAndTellsItsVersionForEachVerb();

private:
    static QStringList download(const QStringList& changed = {});
    QString fileWith(const QByteArray& content);

    QTemporaryDir m_dir;
    int m_files = 0;
};

namespace {

/// A whole command; `changed` are pairs of option and value that replace or, with an empty value, take away.
QStringList command(const QString& verb, const QStringList& changed)
{
    QList<QPair<QString, QString>> options{{QStringLiteral("--device"), QStringLiteral("http://10.0.0.5")},
                                           {QStringLiteral("--user"), QStringLiteral("admin")},
                                           {QStringLiteral("--channel"), QStringLiteral("1")},
                                           {QStringLiteral("--begin"), QStringLiteral("2026-01-10T08:00:00")},
                                           {QStringLiteral("--end"), QStringLiteral("2026-01-10T08:02:00")}};
    if (verb == QLatin1String("download"))
        options.append({QStringLiteral("--out"), QStringLiteral("clip.mp4")});
    QStringList arguments{QStringLiteral("vemo_client"), verb};
    for (const auto& option : qAsConst(options)) {
        const int at = changed.indexOf(option.first);
        const QString value = at < 0 ? option.second : changed.at(at + 1);
        if (!value.isEmpty())
            arguments << option.first << value;
    }
    for (int i = 0; i + 1 < changed.size(); i += 2) {
        if (!arguments.contains(changed.at(i)) && !changed.at(i + 1).isEmpty())
            arguments << changed.at(i) << changed.at(i + 1);
    }
    return arguments;
}

} // namespace

void tst_CliParser::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
    QVERIFY(m_dir.isValid());
}

QStringList tst_CliParser::download(const QStringList& changed)
{
    return command(QStringLiteral("download"), changed);
}

QString tst_CliParser::fileWith(const QByteArray& content)
{
    QFile file(m_dir.filePath(QString::number(++m_files)));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return file.fileName();
}

void tst_CliParser::refusesWhatMakesNoSense_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("says");
    const auto row = [](const char* name, const QString& option, const QString& value, const char* says) {
        QTest::newRow(name) << download({option, value}) << QString::fromLatin1(says);
    };
    row("no device", QStringLiteral("--device"), {}, "--device is missing");
    row("no channel", QStringLiteral("--channel"), {}, "--channel is missing");
    row("no begin", QStringLiteral("--begin"), {}, "--begin is missing");
    row("no out", QStringLiteral("--out"), {}, "--out is missing");
    row("other scheme", QStringLiteral("--device"), QStringLiteral("ftp://10.0.0.5"), "http, https, rtsp or rtsps");
    row("no host", QStringLiteral("--device"), QStringLiteral("http:///onvif"), "with a host");
    row("broken address", QStringLiteral("--device"), QStringLiteral("http://10.0.0.5:99999"), "with a host");
    row("login in the address", QStringLiteral("--device"), QStringLiteral("http://a:b@10.0.0.5"), "--password-file");
    row("channel zero", QStringLiteral("--channel"), QStringLiteral("0"), "numbers from 1");
    row("channel word", QStringLiteral("--channel"), QStringLiteral("1,two"), "\"two\" is not a channel");
    row("channel list with a hole", QStringLiteral("--channel"), QStringLiteral("1,,2"), "numbers from 1");
    row("channel overflow", QStringLiteral("--channel"), QStringLiteral("99999999999"), "numbers from 1");
    row("end before begin", QStringLiteral("--end"), QStringLiteral("2026-01-10T07:59:59"), "is not after the begin");
    row("nothing between", QStringLiteral("--end"), QStringLiteral("2026-01-10T08:00:00"), "is not after the begin");
    row("end before begin by its offset", QStringLiteral("--end"), QStringLiteral("2026-01-10T08:02:00+14:00"),
        "is not after the begin");
    row("no time", QStringLiteral("--begin"), QStringLiteral("yesterday"), "is not a time");
    row("short pin", QStringLiteral("--pin"), QStringLiteral("abcd"), "64 hexadecimal digits");
    row("pin of other letters", QStringLiteral("--pin"), QString(64, QLatin1Char('g')), "64 hexadecimal digits");
    row("certificate file that is not there", QStringLiteral("--ca"), QStringLiteral("/nowhere/ca.pem"),
        "can't be read");
    row("password file that is not there", QStringLiteral("--password-file"), QStringLiteral("/nowhere/pw"),
        "can't be read");
    row("unknown option", QStringLiteral("--fast"), QStringLiteral("1"), "fast");

    const QString program = QStringLiteral("vemo_client");
    QTest::newRow("unknown verb") << QStringList{program, QStringLiteral("upload")}
                                  << QStringLiteral("\"upload\" is not a verb");
    QTest::newRow("unknown log level") << QStringList{program, QStringLiteral("--log-level"), QStringLiteral("loud")}
                                       << QStringLiteral("debug, info, warning or error");
    QTest::newRow("unknown theme") << QStringList{program, QStringLiteral("--theme"), QStringLiteral("pink")}
                                   << QStringLiteral("dark or light");
    QTest::newRow("one argument too many")
        << (download() << QStringLiteral("more")) << QStringLiteral("one argument too many");
    QTest::newRow("a password as argument")
        << (download() << QStringLiteral("--password") << QStringLiteral("x")) << QStringLiteral("password");
    QTest::newRow("search has no out") << (command(QStringLiteral("search"), {})
                                           << QStringLiteral("--out") << QStringLiteral("x"))
                                       << QStringLiteral("out");

    const auto user = [&program](const char* arguments) {
        return QStringList{program, QStringLiteral("user")} + QString::fromLatin1(arguments).split(QLatin1Char(' '));
    };
    QTest::newRow("unknown deed") << user("promote --name x") << QStringLiteral("is no action of user");
    QTest::newRow("nobody") << user("add --administrator") << QStringLiteral("--name is missing");
    QTest::newRow("unknown power") << user("add --name x --powers live,fly") << QStringLiteral("\"fly\" is no power");
    QTest::newRow("all powers and some") << user("add --name x --powers live --administrator")
                                         << QStringLiteral("either --administrator or --powers");
    QTest::newRow("a user's password as argument")
        << user("password --name x --password secret") << QStringLiteral("password");

    const auto local = [&program](const char* arguments) {
        return QStringList{program, QStringLiteral("local")} + QString::fromLatin1(arguments).split(QLatin1Char(' '));
    };
    QTest::newRow("local files of no kind")
        << local("films list") << QStringLiteral("neither recordings nor snapshots");
    QTest::newRow("nothing to do with them") << local("snapshots") << QStringLiteral("What to do");
    QTest::newRow("deleting nothing chosen") << local("recordings delete --yes") << QStringLiteral("--all");
    QTest::newRow("all and some") << local("recordings delete --yes --all --channel x") << QStringLiteral("--all");
    QTest::newRow("deleting unasked") << local("recordings delete --all") << QStringLiteral("--yes is missing");
    QTest::newRow("saving nowhere") << local("snapshots save-as --all") << QStringLiteral("--to is missing");
    QTest::newRow("listing no time") << local("recordings list --begin noon") << QStringLiteral("is not a time");
}

void tst_CliParser::refusesWhatMakesNoSense()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, says);
    const CliCommand parsed = CliParser::parse(arguments, QStringLiteral("secret-word"));
    QCOMPARE(parsed.verb, CliCommand::Verb::Tell);
    QCOMPARE(parsed.exitCode, ExitCode::Usage);
    QVERIFY2(parsed.text.contains(says), qPrintable(parsed.text));
    QVERIFY2(parsed.text.endsWith(QLatin1String("--help.")) && !parsed.text.contains(QLatin1Char('\n')),
             qPrintable(parsed.text));
    QVERIFY2(!parsed.text.contains(QLatin1String("secret-word")), "a password was repeated");
}

void tst_CliParser::takesACompleteDownload()
{
    const QStringList global{QStringLiteral("vemo_client"), QStringLiteral("--data"), QStringLiteral("/world")};
    const CliCommand parsed =
        CliParser::parse(global + download().mid(1) + QStringList{QStringLiteral("--json")}, QStringLiteral("pw"));
    QVERIFY2(parsed.verb == CliCommand::Verb::Download, qPrintable(parsed.text));
    QCOMPARE(parsed.dataDir, QStringLiteral("/world"));
    QCOMPARE(parsed.device.address, QUrl(QStringLiteral("http://10.0.0.5")));
    QCOMPARE(parsed.device.user, QStringLiteral("admin"));
    QCOMPARE(parsed.device.password, QStringLiteral("pw"));
    QCOMPARE(parsed.begin, QDateTime(QDate(2026, 1, 10), QTime(8, 0)));
    QCOMPARE(parsed.end, QDateTime(QDate(2026, 1, 10), QTime(8, 2)));
    QCOMPARE(parsed.out, QStringLiteral("clip.mp4"));
    QVERIFY(parsed.json);

    const CliCommand bare =
        CliParser::parse(download({QStringLiteral("--device"), QStringLiteral("10.0.0.5:8080")}), QString());
    QCOMPARE(bare.device.address, QUrl(QStringLiteral("http://10.0.0.5:8080")));
    const CliCommand direct = CliParser::parse(
        download({QStringLiteral("--device"), QStringLiteral("rtsp://10.0.0.5/replay/{channel}")}), QString());
    QVERIFY2(direct.verb == CliCommand::Verb::Download, qPrintable(direct.text));
    QVERIFY2(direct.device.address.path().contains(QLatin1String("{channel}")),
             qPrintable(direct.device.address.toString()));
}

void tst_CliParser::takesChannelsOnceEachInTheirOrder_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QList<int>>("channels");
    QTest::newRow("a list") << QStringList{QStringLiteral("3,1,2")} << QList<int>{3, 1, 2};
    QTest::newRow("repeated option") << QStringList{QStringLiteral("1"), QStringLiteral("2")} << QList<int>{1, 2};
    QTest::newRow("twice the same") << QStringList{QStringLiteral("1,1"), QStringLiteral("1")} << QList<int>{1};
    QTest::newRow("blanks") << QStringList{QStringLiteral("1, 2")} << QList<int>{1, 2};
}

void tst_CliParser::takesChannelsOnceEachInTheirOrder()
{
    QFETCH(QStringList, options);
    QFETCH(QList<int>, channels);
    QStringList arguments = download({QStringLiteral("--channel"), QString()});
    for (const QString& option : qAsConst(options))
        arguments << QStringLiteral("--channel") << option;
    const CliCommand parsed = CliParser::parse(arguments, QString());
    QVERIFY2(parsed.verb == CliCommand::Verb::Download, qPrintable(parsed.text));
    QCOMPARE(parsed.channels, channels);
}

void tst_CliParser::readsThePasswordFromTheFilesFirstLine_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("password");
    QTest::newRow("without a line end") << QByteArray("geheim") << QStringLiteral("geheim");
    QTest::newRow("line end") << QByteArray("geheim\n") << QStringLiteral("geheim");
    QTest::newRow("Windows line end") << QByteArray("geheim\r\nmore\r\n") << QStringLiteral("geheim");
    QTest::newRow("blanks belong to it") << QByteArray(" a b \n") << QStringLiteral(" a b ");
    QTest::newRow("not ASCII") << QByteArray("gr\xc3\xbc\xc3\x9f") << QString::fromUtf8("gr\xc3\xbc\xc3\x9f");
    QTest::newRow("empty") << QByteArray() << QString();
}

void tst_CliParser::readsThePasswordFromTheFilesFirstLine()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, password);
    const CliCommand parsed =
        CliParser::parse(download({QStringLiteral("--password-file"), fileWith(content)}), std::nullopt);
    QVERIFY2(parsed.verb == CliCommand::Verb::Download, qPrintable(parsed.text));
    QCOMPARE(parsed.device.password, password);
}

void tst_CliParser::prefersThePasswordFileToTheEnvironment()
{
    const CliCommand both = CliParser::parse(download({QStringLiteral("--password-file"), fileWith("file")}),
                                             QStringLiteral("environment"));
    QCOMPARE(both.device.password, QStringLiteral("file"));
    const CliCommand none = CliParser::parse(download(), std::nullopt);
    QCOMPARE(none.exitCode, ExitCode::Usage);
    QVERIFY2(none.text.contains(QLatin1String("VEMO_PASSWORD")), qPrintable(none.text));
    const CliCommand anonymous = CliParser::parse(download({QStringLiteral("--user"), QString()}), std::nullopt);
    QVERIFY2(anonymous.verb == CliCommand::Verb::Download, "a recorder without users needs no password");
}

void tst_CliParser::neverRepeatsALoginFromTheAddress()
{
    const CliCommand parsed = CliParser::parse(
        download({QStringLiteral("--device"), QStringLiteral("http://admin:topsecret@10.0.0.5/x")}), QString());
    QCOMPARE(parsed.exitCode, ExitCode::Usage);
    QVERIFY2(!parsed.text.contains(QLatin1String("topsecret")), qPrintable(parsed.text));
}

void tst_CliParser::takesAPinWithAndWithoutColons()
{
    QStringList pairs;
    for (int i = 0; i < 32; ++i)
        pairs.append(QStringLiteral("A%1").arg(i % 10));
    const CliCommand plain = CliParser::parse(download({QStringLiteral("--pin"), pairs.join(QString())}), QString());
    const CliCommand colons =
        CliParser::parse(download({QStringLiteral("--pin"), pairs.join(QLatin1Char(':'))}), QString());
    QCOMPARE(plain.device.tls.pinnedKeySha256.size(), 32);
    QCOMPARE(plain.device.tls.pinnedKeySha256, colons.device.tls.pinnedKeySha256);
}

void tst_CliParser::opensTheWindowWithoutAVerb()
{
    const CliCommand parsed = CliParser::parse({QStringLiteral("vemo_client"), QStringLiteral("--theme"),
                                                QStringLiteral("light"), QStringLiteral("--data"), QStringLiteral("d")},
                                               std::nullopt);
    QCOMPARE(parsed.verb, CliCommand::Verb::Window);
    QCOMPARE(parsed.theme, QStringLiteral("light"));
    QCOMPARE(parsed.dataDir, QStringLiteral("d"));
}

void tst_CliParser::helpsAndTellsItsVersionForEachVerb_data()
{
    QTest::addColumn<QStringList>("verb");
    QTest::addColumn<QString>("names");
    QTest::newRow("none") << QStringList{} << QStringLiteral("download");
    QTest::newRow("search") << QStringList{QStringLiteral("search")} << QStringLiteral("--json");
    QTest::newRow("download") << QStringList{QStringLiteral("download")} << QStringLiteral("--out");
}

void tst_CliParser::helpsAndTellsItsVersionForEachVerb()
{
    QFETCH(QStringList, verb);
    QFETCH(QString, names);
    const QStringList start = QStringList{QStringLiteral("vemo_client")} + verb;
    const CliCommand help = CliParser::parse(start + QStringList{QStringLiteral("--help")}, std::nullopt);
    QCOMPARE(help.exitCode, ExitCode::Done);
    QVERIFY2(help.text.contains(names) && help.text.contains(QLatin1String("Exit codes")), qPrintable(help.text));
    const CliCommand version = CliParser::parse(start + QStringList{QStringLiteral("--version")}, std::nullopt);
    QCOMPARE(version.text, QStringLiteral("vemo_client 1.2.3"));
}

QTEST_GUILESS_MAIN(tst_CliParser)
#include "tst_CliParser.moc"
