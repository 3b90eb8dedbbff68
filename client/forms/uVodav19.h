#pragma once

#include "ui_uVodav19.h"

#include <QSet>
#include <QWidget>

// The version this build carries: shown on the consent tab and compared with the one the
// registry announces.
inline const QString VersaoAplicacao = QStringLiteral("1.1.0");

// The application's single window: seven tabs in which the doctor fills in one case record per
// patient. Every control of the design is a public member under its design name.
class TForm_KSN_Vodav19 : public QWidget, public Ui::TForm_KSN_Vodav19
{
    Q_OBJECT

public:
    explicit TForm_KSN_Vodav19(QWidget* parent = nullptr);

    // Start-up work, run when the window is first shown.
    void FormShow(QObject* Sender);
    // Key released anywhere in the window; nothing to do.
    void FormKeyUp(QObject* Sender, int& Key, QChar& KeyChar, Qt::KeyboardModifiers Shift);

    // Consent gate: clicks on the headers of tabs 2 to 7.
    bool VerificaTermo();
    void TabItem2Click(QObject* Sender);
    void TabItem3Click(QObject* Sender);
    void TabItem4Click(QObject* Sender);
    void TabItem5Click(QObject* Sender);
    void TabItem6Click(QObject* Sender);
    void TabItem7Click(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool m_shown = false;
    // Buttons that are Tab stops by design.
    QSet<const QWidget*> m_tabStops;

    // Consent gate: a click on a tab header runs that tab's handler.
    void connectTabHeaderClicks();
    void TabHeaderClick(int index);
};

// The one main window, created by the program's entry.
extern TForm_KSN_Vodav19* Form_KSN_Vodav19;
