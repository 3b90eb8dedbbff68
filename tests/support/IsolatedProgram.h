#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// The built program, offscreen, with a settings file of its own naming `baseAddress` and no
// credential store within reach, so the user's own settings and secrets are never touched.
class IsolatedProgram final
{
public:
    // On `display` (an X display name) when given, offscreen otherwise.
    bool Start(const QByteArray& baseAddress, const QString& display = {})
    {
        if (!m_config.isValid() || !QDir(m_config.path()).mkpath(QStringLiteral("KSN")))
            return false;
        QFile conf(m_config.filePath(QStringLiteral("KSN/Vodav19.conf")));
        if (!conf.open(QIODevice::WriteOnly))
            return false;
        conf.write("[registry]\nbaseAddress=" + baseAddress + "\nuser=\n");
        conf.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   display.isEmpty() ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=/nonexistent"));
        Process.setProcessEnvironment(env);
        Process.start(QStringLiteral(VODAV19_EXECUTABLE), {});
        return Process.waitForStarted();
    }

    QProcess Process;

private:
    QTemporaryDir m_config;
};
