#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

// What a hostile process of the user can leave where the program reads a file: a FIFO nobody writes
// to (a blocking open or read never returns), a link to an endless device and a huge (sparse) file.
enum class Planted
{
    Fifo,
    LinkToDevice,
    Huge
};

inline const char *plantedName(Planted kind)
{
    switch (kind) {
    case Planted::Fifo:
        return "a FIFO";
    case Planted::LinkToDevice:
        return "a link to /dev/zero";
    case Planted::Huge:
        return "a 256 MiB file";
    }
    return "";
}

inline bool plant(Planted kind, const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case Planted::Fifo:
        return ::mkfifo(native.constData(), 0600) == 0;
    case Planted::LinkToDevice:
        return ::symlink("/dev/zero", native.constData()) == 0;
    case Planted::Huge: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(qint64(256) << 20);
    }
    }
    return false;
}

// Whether `work` returned within `seconds`. A reader that hangs is left blocked on its own thread (it
// owns copies of everything it uses), so the test fails instead of hanging.
inline bool returnsWithin(const std::function<void()> &work, int seconds = 5)
{
    struct State
    {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
    };
    const auto state = std::make_shared<State>();
    std::thread([state, work] {
        work();
        const std::lock_guard lock(state->mutex);
        state->finished = true;
        state->done.notify_all();
    }).detach();
    std::unique_lock lock(state->mutex);
    return state->done.wait_for(lock, std::chrono::seconds(seconds), [&] { return state->finished; });
}
