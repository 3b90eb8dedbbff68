#include "lib/uVodav19MessageBox.h"

#include <QScreen>
#include <QStyle>

QPointer<TfrmMessageBox> frmMessageBox;

TfrmMessageBox::TfrmMessageBox(QWidget* owner) : QDialog(owner)
{
    setupUi(this);
    // No close, minimise or maximise button: the box closes through its buttons only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(335, 116);

    // Sizes in the design are pixels; the message font is measured in the same unit.
    QFont font = lblMensagem->font();
    font.setPixelSize(14);
    lblMensagem->setFont(font);
    // Messages are shown as they stand: a text from the server is never read as markup.
    lblMensagem->setTextFormat(Qt::PlainText);

    connect(btn1, &QPushButton::clicked, this, &TfrmMessageBox::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &TfrmMessageBox::btn2Click);
}

void TfrmMessageBox::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        // A message too long for the label shows its beginning rather than its middle.
        const bool fits =
            lblMensagem->heightForWidth(lblMensagem->width()) <= lblMensagem->height();
        lblMensagem->setAlignment(Qt::AlignLeft | (fits ? Qt::AlignVCenter : Qt::AlignTop));

        // Centred on the screen, also when the box has an owner.
        if (QScreen* target = screen())
            setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                            target->availableGeometry()));
    }
    QDialog::setVisible(visible);
}

void TfrmMessageBox::btn1Click()
{
    done(1);
}

void TfrmMessageBox::btn2Click()
{
    done(2);
}

void TfrmMessageBox::reject() {}

void FillMessageBox(TfrmMessageBox& box, const QString& message, const QString& caption,
                    const QString& button1, const QString& button2)
{
    box.setWindowTitle(caption);
    box.lblMensagem->setText(message);
    box.btn1->setVisible(!button1.isEmpty());
    box.btn2->setVisible(!button2.isEmpty());
    // "&" in a button text is shown, not taken as a shortcut mark.
    box.btn1->setText(QString(button1).replace(u'&', QStringLiteral("&&")));
    box.btn2->setText(QString(button2).replace(u'&', QStringLiteral("&&")));
}
