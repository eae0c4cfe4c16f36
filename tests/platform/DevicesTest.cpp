#include "OldDatabase.h"
#include "TestWorld.h"

#include <BaseTools.h>
#include <ClientSignals.h>
#include <DevsMgrData.h>
#include <DevStore.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using vemo_base::BaseTools;
using vemo_data::Database;
using vemo_data::DevRecord;
using vemo_data::DevsMgrData;

namespace {

DevRecord makeRecord(const QString& devId)
{
    DevRecord record;
    record.devId = devId;
    record.name = QStringLiteral("Recorder ") + devId;
    record.address = QUrl(QStringLiteral("http://someone:s3cret@127.0.0.1:8080/onvif"));
    record.user = QStringLiteral("someone");
    record.pinnedKeySha256 = QByteArray(32, '\x07');
    return record;
}

vms_sdk::DevInfo makeInfo(const QString& devId)
{
    vms_sdk::DevInfo info;
    info.devId = devId;
    info.name = QStringLiteral("as the device says");
    info.model = QStringLiteral("M1");
    info.supportsBackup = true;
    for (int channelNo : {1, 2}) {
        vms_sdk::ChannelInfo channel;
        channel.channelNo = channelNo;
        channel.name = channelNo == 1 ? QStringLiteral("Gate|North") : QString();
        channel.recordingToken = QStringLiteral("rec%1").arg(channelNo);
        info.channels.append(channel);
    }
    return info;
}

} // namespace

class DevicesTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_world = std::make_unique<TestWorld>(); }

    void cleanup()
    {
        for (const QString& devId : m_devs.devIds())
            m_devs.removeDev(devId);
        m_world.reset();
    }

    void keepsDevicesAndTheirChannelsButNoPassword()
    {
        const QString devId = m_devs.addDev(makeRecord(QStringLiteral("{a}")));
        emit vms_sdk::ClientSignals::instance().signalDevInfoPush(makeInfo(devId));
        const auto stored = storedDevices();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first(), QStringLiteral("{a} Recorder {a} http://127.0.0.1:8080/onvif someone M1 2"));
        Database::instance().close();
        QFile file(m_world->databaseFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("s3cret"));
        QVERIFY(m_devs.devRecord(devId).address.userInfo().isEmpty());
    }

    void aSessionDeviceLeavesNothingInTheStore()
    {
        DevRecord record = makeRecord(QString());
        const QString devId = m_devs.addSessionDev(record);
        QVERIFY(!devId.isEmpty());
        emit vms_sdk::ClientSignals::instance().signalDevInfoPush(makeInfo(devId));
        QCOMPARE(m_devs.channels(devId).size(), 2);
        QVERIFY(storedDevices().isEmpty());
    }

    void namesChannelsAndKnowsWhichExist()
    {
        const BaseTools& tools = BaseTools::instance();
        const QString devId = m_devs.addDev(makeRecord(QStringLiteral("{a|b}")));
        const QString channelId = tools.formatChannelId(devId, 1);
        QCOMPARE(tools.getChannelName(channelId), QStringLiteral("Channel 1"));
        QVERIFY(tools.isVideoExist(tools.formatChannelId(devId, 9))); // its channels were never read
        emit vms_sdk::ClientSignals::instance().signalDevInfoPush(makeInfo(devId));
        QCOMPARE(tools.getChannelName(channelId), QStringLiteral("Gate|North"));
        QCOMPARE(tools.getChannelName(devId, 2), QStringLiteral("Channel 2"));
        QVERIFY(tools.isVideoExist(channelId));
        QVERIFY(!tools.isVideoExist(tools.formatChannelId(devId, 9)));
        QCOMPARE(tools.getDevInfo(devId).name, QStringLiteral("Recorder {a|b}"));
        m_devs.removeDev(devId);
        QVERIFY(!tools.isVideoExist(channelId));
        QCOMPARE(tools.getChannelName(channelId), QString());
        QVERIFY(tools.getDevInfo(devId).devId.isEmpty());
    }

    void splitsChannelIds_data()
    {
        QTest::addColumn<QString>("channelId");
        QTest::addColumn<QString>("devId");
        QTest::addColumn<int>("channelNo");
        QTest::newRow("plain") << QStringLiteral("{a}|12") << QStringLiteral("{a}") << 12;
        QTest::newRow("bar in the device id") << QStringLiteral("a|b|3") << QStringLiteral("a|b") << 3;
        QTest::newRow("no number") << QStringLiteral("a|x") << QString() << 0;
        QTest::newRow("no device") << QStringLiteral("|3") << QString() << 0;
        QTest::newRow("no bar") << QStringLiteral("12") << QString() << 0;
        QTest::newRow("negative") << QStringLiteral("a|-1") << QString() << 0;
        QTest::newRow("too large") << QStringLiteral("a|99999999999") << QString() << 0;
        QTest::newRow("empty") << QString() << QString() << 0;
    }

    void splitsChannelIds()
    {
        QFETCH(QString, channelId);
        QFETCH(QString, devId);
        QFETCH(int, channelNo);
        const BaseTools& tools = BaseTools::instance();
        QCOMPARE(tools.formatChannelId(channelId), qMakePair(devId, channelNo));
        if (!devId.isEmpty())
            QCOMPARE(tools.formatChannelId(devId, channelNo), channelId);
    }

    void loadsWhatWasStored()
    {
        m_devs.addDev(makeRecord(QStringLiteral("{b}")));
        m_devs.addDev(makeRecord(QStringLiteral("{a}")));
        emit vms_sdk::ClientSignals::instance().signalDevInfoPush(makeInfo(QStringLiteral("{a}")));
        Database::instance().close();
        const QString file = m_world->databaseFile();
        QVERIFY(QFile::copy(file, m_world->path(QStringLiteral("kept.db"))));
        for (const QString& devId : m_devs.devIds())
            m_devs.removeDev(devId);
        QVERIFY(storedDevices().isEmpty());
        Database::instance().close();
        QVERIFY(QFile::remove(file) && QFile::copy(m_world->path(QStringLiteral("kept.db")), file));

        m_devs.load();
        QCOMPARE(m_devs.devIds(), (QStringList{QStringLiteral("{b}"), QStringLiteral("{a}")}));
        const DevRecord record = m_devs.devRecord(QStringLiteral("{a}"));
        QCOMPARE(record.address, QUrl(QStringLiteral("http://127.0.0.1:8080/onvif")));
        QCOMPARE(record.user, QStringLiteral("someone"));
        QCOMPARE(record.pinnedKeySha256, QByteArray(32, '\x07'));
        QCOMPARE(m_devs.channels(QStringLiteral("{a}")).value(0).name, QStringLiteral("Gate|North"));
        QCOMPARE(m_devs.channels(QStringLiteral("{a}")).value(1).recordingToken, QStringLiteral("rec2"));
        QVERIFY(m_devs.getDevInfoById(QStringLiteral("{a}")).supportsBackup);
    }

    void bringsAnOldDatabaseUpToDate()
    {
        QCOMPARE(OldDatabase::restore(QStringLiteral("version5.sql")), QString());
        m_devs.load();
        QCOMPARE(Database::instance().notice(), QString());
        QCOMPARE(m_devs.devIds(), (QStringList{QStringLiteral("{a}"), QStringLiteral("{b}")}));
        const DevRecord record = m_devs.devRecord(QStringLiteral("{a}"));
        QCOMPARE(record.pinnedKeySha256, QByteArray(32, '\x07'));
        QVERIFY(record.enabled);
        QCOMPARE(record.kind, vemo_data::DevKind::Recorder);
        QCOMPARE(m_devs.channels(QStringLiteral("{a}")).value(1).recordingToken, QStringLiteral("rec2"));
        QVERIFY(!m_devs.lastSeen(QStringLiteral("{a}")).isValid());
    }

    void keepsGroupsOwnNamesAndLiveSourcesOverARestart()
    {
        const QString a = m_devs.addDev(makeRecord(QStringLiteral("{a}")));
        DevRecord source = makeRecord(QStringLiteral("{s}"));
        source.address = QUrl(QStringLiteral("rtsp://10.0.0.5/live/%7Bchannel%7D"));
        source.kind = vemo_data::DevKind::RtspSource;
        source.channelCount = 3;
        source.group = QStringLiteral("Yard");
        m_devs.addDev(source);
        emit vms_sdk::ClientSignals::instance().signalDevInfoPush(makeInfo(a));
        emit vms_sdk::ClientSignals::instance().signalDevInfoPush(makeInfo(source.devId)); // says it can replay
        m_devs.setGroup(a, QStringLiteral(" Gates "));
        m_devs.renameGroup(QStringLiteral("Gates"), QStringLiteral("Yard"));
        m_devs.setChannelName(a, 2, QStringLiteral("Ramp"));
        m_devs.setChannelName(a, 1, QStringLiteral("gone"));
        m_devs.setChannelName(a, 1, QString());
        m_devs.setEnabled(a, false);
        emit vms_sdk::ClientSignals::instance().signalDevStatusPush(a, vms_sdk::DevStatus::Online);
        // What the device tells anew takes no name away.
        emit vms_sdk::ClientSignals::instance().signalDevInfoPush(makeInfo(a));

        QList<vemo_data::DevStore::Stored> stored;
        QVERIFY(
            Database::instance().run([&stored](QSqlDatabase& db) { return vemo_data::DevStore::all(db, &stored); }));
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored.at(0).record.group, QStringLiteral("Yard"));
        QVERIFY(!stored.at(0).record.enabled);
        QCOMPARE(stored.at(0).channelNames, (QMap<int, QString>{{2, QStringLiteral("Ramp")}}));
        QVERIFY(qAbs(stored.at(0).lastSeen.secsTo(QDateTime::currentDateTimeUtc())) < 60);
        QCOMPARE(stored.at(1).record.kind, vemo_data::DevKind::RtspSource);
        QCOMPARE(stored.at(1).record.channelCount, 3);
        QCOMPARE(m_devs.groups(), QStringList{QStringLiteral("Yard")});
        QCOMPARE(BaseTools::instance().getChannelName(a, 2), QStringLiteral("Ramp"));
        QCOMPARE(m_devs.deviceChannelName(a, 1), QStringLiteral("Gate|North"));
        QCOMPARE(m_devs.channels(a).value(0).name, QStringLiteral("Gate|North"));
        QVERIFY(!m_devs.getDevInfoById(source.devId).supportsBackup);
    }

private:
    /// "id name address user model channels" of each, read by a statement of our own.
    static QStringList storedDevices()
    {
        QStringList lines;
        Database::instance().run([&lines](QSqlDatabase& db) {
            QSqlQuery query(db);
            if (!query.exec(QStringLiteral("SELECT dev_id, name, address, user_name, model, (SELECT count(*) FROM "
                                           "device_channels c WHERE c.dev_id = d.dev_id) FROM devices d ORDER BY seq")))
                return false;
            while (query.next()) {
                QStringList fields;
                for (int i = 0; i < 6; ++i)
                    fields.append(query.value(i).toString());
                lines.append(fields.join(QLatin1Char(' ')));
            }
            return true;
        });
        return lines;
    }

    DevsMgrData& m_devs = DevsMgrData::instance();
    std::unique_ptr<TestWorld> m_world;
};

QTEST_GUILESS_MAIN(DevicesTest)
#include "DevicesTest.moc"
