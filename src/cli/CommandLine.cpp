#include "CommandLine.h"

#include "platform/Formatters.h"

#include <QJsonDocument>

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

QString readableSize(qint64 bytes)
{
    return Format::byteCount(bytes);
}

} // namespace Cli
