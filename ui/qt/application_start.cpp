#include "application_start.h"

#include "forms/exit_codes.h"

#include <QByteArray>
#include <QMutex>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Trelvo_counter2 {

namespace {

// A message Qt wrote while the application was starting, with its own copy
// of the context's strings.
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

QMutex heldLock; // the platform plugin may report from its event thread
std::vector<HeldMessage> held;
QtMessageHandler previousHandler = nullptr;

// The platform plugins Qt tried: QT_QPA_PLATFORM as ChoosePlatform left it.
QStringList RequestedPlatforms()
{
    QString request = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (request.isEmpty())
        request = QStringLiteral("xcb");
    QStringList names;
    for (const QString& entry : request.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        names << entry.section(QLatin1Char(':'), 0, 0).trimmed(); // "xcb:display=:1" is xcb
    return names;
}

bool HeldMessageContains(const QString& text)
{
    for (const HeldMessage& message : held)
        if (message.text.contains(text, Qt::CaseInsensitive))
            return true;
    return false;
}

// Why one platform could not start, in the words of a person at the terminal.
QString WhyPlatformFailed(const QString& name)
{
    const bool notInstalled
        = HeldMessageContains(QStringLiteral("Could not find the Qt platform plugin \"%1\"").arg(name));
    if (name == QLatin1String("xcb")) {
        const QString display = qEnvironmentVariable("DISPLAY");
        if (display.isEmpty())
            return QStringLiteral("DISPLAY is not set");
        if (HeldMessageContains(QStringLiteral("could not connect to display")))
            return QStringLiteral("cannot connect to the X server at DISPLAY=%1").arg(display);
    } else if (name.startsWith(QLatin1String("wayland"))) {
        const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
        if (display.isEmpty())
            return QStringLiteral("WAYLAND_DISPLAY is not set");
        if (!notInstalled)
            return QStringLiteral("cannot connect to the Wayland compositor at WAYLAND_DISPLAY=%1").arg(display);
    }
    if (notInstalled)
        return QStringLiteral("the Qt platform plugin \"%1\" is not installed").arg(name);
    return QStringLiteral("the Qt platform plugin \"%1\" did not start").arg(name);
}

QString WhatIsMissing(const QString& fatalMessage)
{
    if (!fatalMessage.contains(QLatin1String("platform plugin")))
        return fatalMessage.section(QLatin1Char('\n'), 0, 0).trimmed();
    QStringList reasons;
    for (const QString& name : RequestedPlatforms())
        reasons << WhyPlatformFailed(name);
    return QStringLiteral("no display to show the window on (%1)").arg(reasons.join(QLatin1String("; ")));
}

void HoldOrGiveUp(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    QMutexLocker locker(&heldLock);
    if (type != QtFatalMsg) {
        held.push_back({ type, context.file, context.function, context.category, context.line, text });
        return;
    }
    const QByteArray line = "trelvo-counter: cannot start: " + WhatIsMissing(text).toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
    // Straight out: the half-built application cannot be torn down in order,
    // and the kernel drops the single-instance mark with the process.
    std::_Exit(kExitCannotStart);
}

// The held copy of a context string; null stays null ("no category").
const char* HeldString(const QByteArray& text) { return text.isNull() ? nullptr : text.constData(); }

void PrintHeldMessages()
{
    QMutexLocker locker(&heldLock);
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(HeldString(message.file), message.line, HeldString(message.function),
                                         HeldString(message.category));
        previousHandler(message.type, context, message.text);
    }
    held.clear();
}

// Once running: Qt ends the program with exit(1) when its X connection is
// cut (xkill, xdotool windowkill, a server gone), which would read as "already
// running". The window is lost to the program all the same: say so, and end
// with the code for a window destroyed from outside.
void WatchForLostDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    previousHandler(type, context, text);
    if (type == QtWarningMsg && text.startsWith(QLatin1String("The X11 connection broke"))) {
        std::fputs("trelvo-counter: the connection to the display was cut; ending\n", stderr);
        std::fflush(stderr);
        std::_Exit(kExitWindowDestroyed);
    }
}

} // namespace

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv)
{
    previousHandler = qInstallMessageHandler(HoldOrGiveUp);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);
    PrintHeldMessages();
    qInstallMessageHandler(WatchForLostDisplay);
    return application;
}

} // namespace Trelvo_counter2
