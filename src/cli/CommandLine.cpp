#include "CommandLine.h"

#include "platform/Formatters.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <climits>

#include <cstdio>
#include <unistd.h>

namespace Cli {

void printJson(const QJsonObject &object)
{
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Indented);
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
}

void printLine(const QString &line)
{
    const QByteArray text = line.toUtf8() + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
}

void printNativeLine(const QByteArray &line)
{
    const QByteArray text = line + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
}

void progress(const QString &line)
{
    if (!::isatty(STDERR_FILENO))
        return;
    const QByteArray text = line.toUtf8() + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
}

QByteArray absoluteNative(const QByteArray &argument)
{
    QByteArray path = argument;
    if (!path.startsWith('/')) {
        char buffer[PATH_MAX];
        const QByteArray cwd =
            ::getcwd(buffer, sizeof buffer) ? QByteArray(buffer) : QFile::encodeName(QDir::currentPath());
        path = cwd + '/' + path;
    }
    QByteArray cleaned;
    for (const QByteArray &component : path.split('/')) {
        if (component.isEmpty() || component == ".")
            continue;
        cleaned += '/' + component;
    }
    return cleaned.isEmpty() ? QByteArrayLiteral("/") : cleaned;
}

QString readableSize(qint64 bytes)
{
    return Format::byteCount(bytes);
}

} // namespace Cli
