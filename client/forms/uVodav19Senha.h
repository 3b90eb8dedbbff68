#pragma once

#include "ui_uVodav19Senha.h"

#include <QDialog>

// Dialog in which a user creates an access password by typing it twice. Nothing opens it yet.
class TForm2 : public QDialog, public Ui::TForm2
{
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

    void btnOkClick(QObject* Sender);
};
