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
    bool Start(const QByteArray& baseAddress)
    {
        if (!m_config.isValid() || !QDir(m_config.path()).mkpath(QStringLiteral("KSN")))
            return false;
        QFile conf(m_config.filePath(QStringLiteral("KSN/Vodav19.conf")));
        if (!conf.open(QIODevice::WriteOnly))
            return false;
        conf.write("[registry]\nbaseAddress=" + baseAddress + "\nuser=\n");
        conf.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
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
