#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace vemo_client {

/// The address of a recorder as a person types it: "192.168.1.20", "nvr.example:8080", a whole http or https address of
/// its ONVIF device service, or an rtsp or rtsps address that replays. A value; any thread.
struct RecorderAddress
{
    QUrl url;        ///< with a scheme and a host, without login; empty when the text is no address
    QString problem; ///< what is wrong with the text, as a sentence; empty with a good address

    static RecorderAddress parse(const QString& typed);

    /// An address as it was pasted, "rtsp://admin:secret@192.168.1.20/live", in its parts.
    struct WithLogin
    {
        QString address; ///< without the login
        QString user;
        QString password;
    };
    /// Nothing when the address carries no login.
    static std::optional<WithLogin> splitLogin(const QString& typed);

    /// A replay source without services beside it: it tells neither channels nor recordings.
    static bool isDirect(const QUrl& url);
    /// "{channel}" in it stands for the channel's number.
    static bool hasChannelNumber(const QUrl& url);
    /// As a person would type it, without login; parse() reads the same address from it.
    static QString typed(const QUrl& url);
    /// As a person reads it: without what is the same for all.
    static QString text(const QUrl& url);
};

} // namespace vemo_client
