#include "SecretMask.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QVector>

namespace vemo_worker {

namespace {

constexpr int shortestSecret = 4;
constexpr int shortestEncoded = 6;
constexpr int mostSecrets = 2000;

struct Form
{
    QRegularExpression pattern;
    QString replacement;
};

Form form(const QString& pattern, const char* replacement)
{
    return {QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption), QLatin1String(replacement)};
}

/// Where a secret ends is not always plain; then more is taken out, up to the end of the line.
QVector<Form> makeForms()
{
    const QString key = QStringLiteral(
        "((?:password|passwd|passphrase|passwort|pwd|secret|access_token|api_?key|\\bpass)[\"']?\\s*[:=]\\s*)");
    return {
        // scheme://user:secret@host, the secret with any letters but spaces. A file has no user.
        form(QStringLiteral("\\b(?!file:)([a-z][a-z0-9+.-]*)://[^\\s\"'<>]*@"), "\\1://***@"),
        form(QStringLiteral("\\b((?:proxy-)?authorization[\"']?\\s*[:=]\\s*)[^\\r\\n]*"), "\\1***"),
        form(QStringLiteral("\\b(basic|bearer)\\s+[a-z0-9+/=._~-]{8,}"), "\\1 ***"),
        form(QStringLiteral("\\b((?:response|cnonce)\\s*=\\s*)\"[^\"\\r\\n]*\""), "\\1***"),
        form(QStringLiteral("(<(?:[\\w-]+:)?(?:password|passwd|passphrase|nonce)\\b[^>]*>)[^<]*"), "\\1***"),
        form(key % QStringLiteral("\"(?:[^\"\\\\]|\\\\.)*\""), "\\1***"),
        form(key % QStringLiteral("'[^'\\r\\n]*'"), "\\1***"),
        form(key % QStringLiteral("(?!\\*\\*\\*)[^\\s&;,\"<>][^&;,\"<>\\r\\n]*"), "\\1***"),
    };
}

struct Known
{
    QMutex mutex;
    QSet<QString> secrets;
    QVector<QString> spellings; ///< of all of them
};

Known& known()
{
    static Known all;
    return all;
}

/// How the secret's bytes look inside a longer text that is encoded as base64, for each of the three places at which it
/// may begin; the letters that depend on its neighbours are left off.
QVector<QString> base64Cores(const QByteArray& secret)
{
    QVector<QString> cores;
    for (int before = 0; before < 3; ++before) {
        const QByteArray placed = QByteArray(before, '\0') + secret;
        QByteArray encoded = placed.toBase64(QByteArray::OmitTrailingEquals);
        if ((before + secret.size()) % 3 != 0)
            encoded.chop(1);
        encoded.remove(0, before == 0 ? 0 : before + 1);
        if (encoded.size() >= shortestEncoded)
            cores.append(QString::fromLatin1(encoded));
    }
    return cores;
}

} // namespace

void SecretMask::hide(const QString& secret)
{
    if (secret.size() < shortestSecret)
        return;
    Known& all = known();
    const QMutexLocker lock(&all.mutex);
    if (all.secrets.contains(secret) || all.secrets.size() >= mostSecrets)
        return;
    all.secrets.insert(secret);
    all.spellings.append(secret);
    const QString percent = QString::fromLatin1(QUrl::toPercentEncoding(secret));
    if (percent != secret)
        all.spellings.append(percent);
    all.spellings += base64Cores(secret.toUtf8());
}

QString SecretMask::masked(const QString& text)
{
    QString result = text;
    {
        Known& all = known();
        const QMutexLocker lock(&all.mutex);
        // Upper and lower case of percent signs differ; base64 and the secret itself are taken as they are.
        for (const QString& spelling : qAsConst(all.spellings))
            result.replace(spelling, QStringLiteral("***"),
                           spelling.contains(QLatin1Char('%')) ? Qt::CaseInsensitive : Qt::CaseSensitive);
    }
    static const QVector<Form> forms = makeForms();
    for (const Form& form : forms)
        result.replace(form.pattern, form.replacement);
    return result;
}

} // namespace vemo_worker
