#pragma once

#include "ui_uVodav19MessageBox.h"

#include <QDialog>
#include <QPointer>

// The application's modal message box: a message and up to two buttons, the left one closing
// with result 1, the right one (the default button) with result 2. Builders fill a fresh box
// (FillMessageBox), then exec().
class TfrmMessageBox : public QDialog, public Ui::TfrmMessageBox
{
    Q_OBJECT

public:
    explicit TfrmMessageBox(QWidget* owner = nullptr);

    void setVisible(bool visible) override;

public slots:
    void btn1Click();
    void btn2Click();
    // Escape and the window's close do nothing: only the buttons close the box.
    void reject() override;
};

// What every builder sets on a fresh box: message, caption and the buttons' texts; a button
// whose text is empty is hidden.
void FillMessageBox(TfrmMessageBox& box, const QString& message, const QString& caption,
                    const QString& button1, const QString& button2);

// The box a builder has just created; clears itself when that box is destroyed.
extern QPointer<TfrmMessageBox> frmMessageBox;
