/*
 * Wires the password dialog's OK button to an exact match check of the two typed passwords,
 * warning in a one-button message box on a mismatch and doing nothing on a match.
 */
#include "forms/uVodav19Senha.h"

#include "lib/uLibVodav19Gui.h"
#include "widgets/EventAdapters.h"

TForm2::TForm2(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    connect(btnOk, &QPushButton::clicked, this, Edge([this] { btnOkClick(btnOk); }));
}

void TForm2::btnOkClick(QObject* /*Sender*/)
{
    // Exact comparison: case and blanks count.
    if (edtSenha->text() != edtSenhaConfirmacao->text())
        ApplicationShowMessage(QStringLiteral("As senhas digitadas não conferem."),
                               QStringLiteral("Senha"), QString(), QStringLiteral("Ok"));
}
