#include "OnvifFake.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTimer>

#include <memory>

namespace {

QByteArray captured(const QByteArray& text, const char* pattern)
{
    return QRegularExpression(QString::fromLatin1(pattern)).match(QString::fromUtf8(text)).captured(1).toUtf8();
}

QByteArray profile(const QByteArray& token, const QByteArray& width, const QByteArray& height)
{
    return "<trt:Profiles token=\"" + token +
           "\"><tt:Name>one</tt:Name><tt:VideoSourceConfiguration><tt:SourceToken>src-1</tt:SourceToken>"
           "</tt:VideoSourceConfiguration><tt:VideoEncoderConfiguration><tt:Resolution><tt:Width>" +
           width + "</tt:Width><tt:Height>" + height +
           "</tt:Height></tt:Resolution></tt:VideoEncoderConfiguration></trt:Profiles>";
}

const QByteArray ns =
    "xmlns:tds=\"http://www.onvif.org/ver10/device/wsdl\" xmlns:trc=\"http://www.onvif.org/ver10/recording/wsdl\" "
    "xmlns:tse=\"http://www.onvif.org/ver10/search/wsdl\" xmlns:trp=\"http://www.onvif.org/ver10/replay/wsdl\" "
    "xmlns:trt=\"http://www.onvif.org/ver10/media/wsdl\" xmlns:tt=\"http://www.onvif.org/ver10/schema\" "
    "xmlns:wsnt=\"http://docs.oasis-open.org/wsn/b-2\" xmlns:tns1=\"http://www.onvif.org/ver10/topics\"";

} // namespace

OnvifFake::OnvifFake(QObject* parent)
    : QTcpServer(parent)
{
    listen(QHostAddress::LocalHost);
}

QUrl OnvifFake::address() const
{
    const QString scheme = m_tls.localCertificate().isNull() ? QStringLiteral("http") : QStringLiteral("https");
    return QUrl(QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(serverPort()));
}

void OnvifFake::incomingConnection(qintptr handle)
{
    ++connections;
    auto* socket = new QSslSocket(this);
    socket->setSocketDescriptor(handle);
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    connect(socket, &QSslSocket::disconnected, this, [this, socket] {
        m_buffers.remove(socket);
        socket->deleteLater();
    });
    if (!m_tls.localCertificate().isNull()) {
        socket->setSslConfiguration(m_tls);
        socket->startServerEncryption();
    }
}

void OnvifFake::onReadyRead(QSslSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    while (true) {
        const int headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const QByteArray head = buffer.left(headEnd + 4);
        const int length = captured(head, "(?i)content-length: *(\\d+)").toInt();
        if (buffer.size() < head.size() + length)
            return;
        const QByteArray body = buffer.mid(head.size(), length);
        buffer.remove(0, head.size() + length);
        answer(socket, head, body);
        if (!m_buffers.contains(socket))
            return;
    }
}

void OnvifFake::answer(QSslSocket* socket, const QByteArray& head, const QByteArray& body)
{
    const QByteArray operation = captured(body, "<s:Body><\\w+:(\\w+)");
    requests.append(head + body);
    operations.append(operation);
    if (flags.isSilent)
        return;
    if (!flags.rawAnswer.isEmpty()) {
        if (flags.oneByteASecond) {
            trickle(socket, flags.rawAnswer);
            return;
        }
        socket->write(flags.rawAnswer);
        const QByteArray filler(64 * 1024, 'x');
        for (qint64 sent = 0; sent < flags.endlessBytes; sent += filler.size())
            socket->write(filler);
        return;
    }
    if (flags.redirects > 0) {
        --flags.redirects;
        send(socket, 307, {},
             "Location: " + (flags.redirectTo.isEmpty() ? QByteArray("/again") : flags.redirectTo) + "\r\n");
        return;
    }
    if (operation == "GetSystemDateAndTime") {
        send(socket, 200, operationAnswer(operation, body));
        return;
    }
    if (flags.refusesForEver || (!flags.httpChallenge.isEmpty() && !head.contains("\r\nAuthorization: "))) {
        send(socket, 401, {}, "WWW-Authenticate: " + flags.httpChallenge + "\r\n");
        return;
    }
    if (flags.isLocked)
        send(socket, 400, fault("ter:AccountLocked", "Locked"));
    else if (!isTokenGood(body))
        send(socket, 400, fault("ter:NotAuthorized", "Sender not authorized"));
    else
        send(socket, 200, operationAnswer(operation, body));
}

bool OnvifFake::isTokenGood(const QByteArray& body) const
{
    const QDateTime created =
        QDateTime::fromString(QString::fromLatin1(captured(body, "Created>([^<]*)<")), Qt::ISODateWithMs);
    const qint64 deviceNow = QDateTime::currentMSecsSinceEpoch() + flags.clockOffsetMs;
    if (!created.isValid() || qAbs(created.toMSecsSinceEpoch() - deviceNow) > 5000)
        return false;
    const QByteArray nonce = QByteArray::fromBase64(captured(body, "Nonce[^>]*>([^<]*)<"));
    const QByteArray digest = QCryptographicHash::hash(
        nonce + captured(body, "Created>([^<]*)<") + flags.password.toUtf8(), QCryptographicHash::Sha1);
    return captured(body, "Username>([^<]*)<") == flags.user.toUtf8() &&
           captured(body, "Password[^>]*>([^<]*)<") == digest.toBase64();
}

void OnvifFake::send(QSslSocket* socket, int status, const QByteArray& body, const QByteArray& headers)
{
    const QByteArray xml = flags.dressXml ? flags.dressXml(body) : body;
    const QByteArray answer = "HTTP/1.1 " + QByteArray::number(status) +
                              " Status\r\nContent-Type: application/soap+xml\r\n" + headers +
                              "Content-Length: " + QByteArray::number(xml.size()) + "\r\n\r\n" + xml;
    socket->write(flags.dressHttp ? flags.dressHttp(answer) : answer);
    if (flags.closesAfterAnswer)
        socket->disconnectFromHost();
}

void OnvifFake::trickle(QSslSocket* socket, const QByteArray& bytes)
{
    auto* timer = new QTimer(socket);
    auto position = std::make_shared<int>(0);
    connect(timer, &QTimer::timeout, socket, [socket, bytes, position] {
        if (*position < bytes.size())
            socket->write(bytes.constData() + (*position)++, 1);
    });
    timer->start(20);
}

QByteArray OnvifFake::envelope(const QByteArray& body)
{
    return "<?xml version=\"1.0\"?><e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\" " + ns +
           "><e:Body>" + body + "</e:Body></e:Envelope>";
}

QByteArray OnvifFake::fault(const QByteArray& subcode, const QByteArray& reason)
{
    return envelope("<e:Fault><e:Code><e:Value>e:Sender</e:Value><e:Subcode><e:Value>" + subcode +
                    "</e:Value></e:Subcode></e:Code><e:Reason><e:Text>" + reason + "</e:Text></e:Reason></e:Fault>");
}

QByteArray OnvifFake::trackState(const QByteArray& recording, const QByteArray& track, const QByteArray& time,
                                 bool isPresent, bool isStartState)
{
    return "<tt:Result><tt:RecordingToken>" + recording + "</tt:RecordingToken><tt:TrackToken>" + track +
           "</tt:TrackToken><tt:Time>" + time +
           "</tt:Time><tt:Event><wsnt:Topic>tns1:RecordingHistory/Track/State</wsnt:Topic><wsnt:Message><tt:Message "
           "UtcTime=\"" +
           time + "\"><tt:Source><tt:SimpleItem Name=\"Track\" Value=\"" + track +
           "\"/></tt:Source><tt:Data><tt:SimpleItem Name=\"IsDataPresent\" Value=\"" + (isPresent ? "true" : "false") +
           "\"/></tt:Data></tt:Message></wsnt:Message></tt:Event><tt:StartStateEvent>" +
           (isStartState ? "true" : "false") + "</tt:StartStateEvent></tt:Result>";
}

QByteArray OnvifFake::motion(const QByteArray& recording, const QByteArray& time, bool isActive)
{
    return "<tt:Result><tt:RecordingToken>" + recording + "</tt:RecordingToken><tt:Time>" + time +
           "</tt:Time><tt:Event><wsnt:Topic>tns1:VideoSource/MotionAlarm</wsnt:Topic><wsnt:Message><tt:Message "
           "UtcTime=\"" +
           time +
           "\"><tt:Source><tt:SimpleItem Name=\"Source\" Value=\"v1\"/></tt:Source><tt:Data><tt:SimpleItem "
           "Name=\"State\" Value=\"" +
           (isActive ? "1" : "0") + "\"/></tt:Data></tt:Message></wsnt:Message></tt:Event></tt:Result>";
}

QByteArray OnvifFake::serviceAddresses() const
{
    QUrl base = address();
    if (!flags.toldHost.isEmpty()) {
        base.setHost(flags.toldHost);
        base.setPort(8899);
    }
    QByteArray list;
    const QList<QPair<QByteArray, QByteArray>> services = {{"device", "device"},
                                                           {"media", "media"},
                                                           {"recording", "recording"},
                                                           {"search", "search"},
                                                           {"replay", "replay"}};
    for (const auto& service : services) {
        if (service.first == "replay" && !flags.hasReplay)
            continue;
        list += "<tds:Service><tds:Namespace>http://www.onvif.org/ver10/" + service.first +
                "/wsdl</tds:Namespace><tds:XAddr>" + base.toString().toUtf8() + "/onvif/" + service.second +
                "_service</tds:XAddr></tds:Service>";
    }
    return list;
}

QByteArray OnvifFake::eventPage()
{
    QByteArray list;
    if (flags.endlessEvents > 0) {
        static QHash<int, QByteArray> pages; // of each size
        QByteArray& page = pages[flags.endlessEvents];
        for (int i = 0; page.isEmpty() && i < flags.endlessEvents; ++i)
            list += trackState("rec-1", "V", "2026-01-10T08:00:00Z", (i & 1) == 0);
        if (page.isEmpty())
            page = list;
        return "<tt:SearchState>Searching</tt:SearchState>" + page;
    }
    // Two a page, so that paging is always met.
    for (int i = 0; i < 2 && m_eventsSent < events.size(); ++i)
        list += events.at(m_eventsSent++);
    const bool completed = m_eventsSent >= events.size() && !flags.neverCompletes;
    return "<tt:SearchState>" + QByteArray(completed ? "Completed" : "Searching") + "</tt:SearchState>" + list;
}

QByteArray OnvifFake::operationAnswer(const QByteArray& operation, const QByteArray& body)
{
    if (operation == "GetSystemDateAndTime") {
        const QDateTime now =
            QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch() + flags.clockOffsetMs, Qt::UTC);
        const QString time = QStringLiteral("<tt:Hour>%1</tt:Hour><tt:Minute>%2</tt:Minute><tt:Second>%3</tt:Second>")
                                 .arg(now.time().hour())
                                 .arg(now.time().minute())
                                 .arg(now.time().second());
        const QString date = QStringLiteral("<tt:Year>%1</tt:Year><tt:Month>%2</tt:Month><tt:Day>%3</tt:Day>")
                                 .arg(now.date().year())
                                 .arg(now.date().month())
                                 .arg(now.date().day());
        return envelope("<tds:GetSystemDateAndTimeResponse><tds:SystemDateAndTime><tt:UTCDateTime><tt:Time>" +
                        time.toLatin1() + "</tt:Time><tt:Date>" + date.toLatin1() +
                        "</tt:Date></tt:UTCDateTime></tds:SystemDateAndTime></tds:GetSystemDateAndTimeResponse>");
    }
    if (operation == "GetServices")
        return flags.hasGetServices
                   ? envelope("<tds:GetServicesResponse>" + serviceAddresses() + "</tds:GetServicesResponse>")
                   : fault("ter:ActionNotSupported", "No such action");
    if (operation == "GetCapabilities") {
        const QByteArray base = address().toString().toUtf8();
        return envelope("<tds:GetCapabilitiesResponse><tds:Capabilities><tt:Media><tt:XAddr>" + base +
                        "/onvif/media_service</tt:XAddr></tt:Media><tt:Extension><tt:Recording><tt:XAddr>" + base +
                        "/onvif/recording_service</tt:XAddr></tt:Recording><tt:Search><tt:XAddr>" + base +
                        "/onvif/search_service</tt:XAddr></tt:Search><tt:Replay><tt:XAddr>" + base +
                        "/onvif/replay_service</tt:XAddr></tt:Replay></tt:Extension></tds:Capabilities></"
                        "tds:GetCapabilitiesResponse>");
    }
    if (operation == "GetDeviceInformation")
        return envelope("<tds:GetDeviceInformationResponse><tds:Manufacturer>Maker</"
                        "tds:Manufacturer><tds:Model>Four\nChannels</tds:Model>"
                        "<tds:FirmwareVersion>1.2</tds:FirmwareVersion><tds:SerialNumber>0042</tds:SerialNumber></"
                        "tds:GetDeviceInformationResponse>");
    if (operation == "GetProfiles")
        return envelope("<trt:GetProfilesResponse>" + profile("prof-1", "1920", "1080") +
                        profile("prof-1a", "320", "180") + profile("prof-1b", "1280", "720") +
                        profile("prof-1c", "3840", "2160") + "</trt:GetProfilesResponse>");
    if (operation == "GetStreamUri")
        return envelope("<trt:GetStreamUriResponse><trt:MediaUri><tt:Uri>rtsp://admin:leaked@10.9.8.7:1/live</tt:Uri>"
                        "</trt:MediaUri></trt:GetStreamUriResponse>");
    if (operation == "GetEndpointReference")
        return envelope("<tds:GetEndpointReferenceResponse><tds:GUID>urn:uuid:ABCD-42</tds:GUID>"
                        "</tds:GetEndpointReferenceResponse>");
    if (operation == "GetVideoSources")
        return envelope(
            "<trt:GetVideoSourcesResponse><trt:VideoSources token=\"src-1\"/></trt:GetVideoSourcesResponse>");
    if (operation == "GetRecordings") {
        QByteArray list;
        for (int i = 0; i < recordingTokens.size(); ++i) {
            list += "<trc:RecordingItem><tt:RecordingToken>" + recordingTokens.at(i).toUtf8() +
                    "</tt:RecordingToken><tt:Configuration><tt:Source><tt:SourceId>src-" + QByteArray::number(i + 1) +
                    "</tt:SourceId><tt:Name>Gate " + QByteArray::number(i + 1) +
                    "</tt:Name></tt:Source></tt:Configuration><tt:Tracks><tt:Track><tt:TrackToken>V</"
                    "tt:TrackToken><tt:Configuration>"
                    "<tt:TrackType>Video</tt:TrackType></tt:Configuration></tt:Track></tt:Tracks></trc:RecordingItem>";
        }
        return envelope("<trc:GetRecordingsResponse>" + list + "</trc:GetRecordingsResponse>");
    }
    if (operation == "FindRecordings")
        return envelope(
            "<tse:FindRecordingsResponse><tse:SearchToken>find-1</tse:SearchToken></tse:FindRecordingsResponse>");
    if (operation == "GetRecordingSearchResults" && flags.endlessRecordings > 0) {
        const QByteArray other =
            "<tt:RecordingInformation><tt:RecordingToken>rec-9</tt:RecordingToken></tt:RecordingInformation>";
        return envelope("<tse:GetRecordingSearchResultsResponse><tse:ResultList><tt:SearchState>Searching</"
                        "tt:SearchState>" +
                        other.repeated(flags.endlessRecordings) +
                        "</tse:ResultList></tse:GetRecordingSearchResultsResponse>");
    }
    if (operation == "GetRecordingSearchResults")
        return envelope("<tse:GetRecordingSearchResultsResponse><tse:ResultList><tt:SearchState>Completed</"
                        "tt:SearchState><tt:RecordingInformation>"
                        "<tt:RecordingToken>rec-1</tt:RecordingToken><tt:EarliestRecording>2026-01-10T00:00:00Z</"
                        "tt:EarliestRecording>"
                        "<tt:LatestRecording>2026-01-12T00:00:00Z</tt:LatestRecording><tt:RecordingStatus>Stopped</"
                        "tt:RecordingStatus>"
                        "</tt:RecordingInformation></tse:ResultList></tse:GetRecordingSearchResultsResponse>");
    if (operation == "FindEvents") {
        if (!flags.hasEvents)
            return fault("ter:ActionNotSupported", "No event search");
        if (flags.refusesFilters && body.contains("|"))
            return fault("ter:InvalidFilterFault", "Unknown topic");
        m_eventsSent = 0;
        return envelope("<tse:FindEventsResponse><tse:SearchToken>events-1</tse:SearchToken></tse:FindEventsResponse>");
    }
    if (operation == "GetEventSearchResults")
        return envelope("<tse:GetEventSearchResultsResponse><tse:ResultList>" + eventPage() +
                        "</tse:ResultList></tse:GetEventSearchResultsResponse>");
    if (operation == "EndSearch")
        return envelope(
            "<tse:EndSearchResponse><tse:Endpoint>2026-01-10T00:00:00Z</tse:Endpoint></tse:EndSearchResponse>");
    if (operation == "GetReplayUri") {
        if (!flags.replayFaultCodes.isEmpty())
            return fault(flags.replayFaultCodes.first(), "No replay");
        return envelope("<trp:GetReplayUriResponse><trp:Uri>rtsp://admin:leaked@" +
                        (flags.toldHost.isEmpty() ? QByteArray("127.0.0.1") : flags.toldHost.toUtf8()) +
                        ":1/replay/rec-1</trp:Uri></trp:GetReplayUriResponse>");
    }
    return fault("ter:ActionNotSupported", "Unknown");
}
