#pragma once

#include <QPlainTextEdit>

#include <functional>

// Multi-line plain text with an optional limit on what the user may type, paste, drop or commit
// from an input method (0: no limit), in UTF-16 code units and whole characters only. Text set by
// program is kept whole, so a longer stored text is never cut. A paste or drop takes the source's
// plain text only, whatever other formats it offers.
class TMemo final : public QPlainTextEdit
{
    Q_OBJECT
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)

public:
    explicit TMemo(QWidget* parent = nullptr);

    int maxLength() const { return m_maxLength; }
    void setMaxLength(int maxLength) { m_maxLength = qMax(0, maxLength); }

    // The memo's text: its lines joined by line feeds. A stored text comes back as it was set, also
    // where it parted lines with a paragraph separator, which the document holds only as a line
    // break: the line that such a separator began remembers it until it is joined with the next.
    QString Text() const;
    void SetText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // How many characters may still be inserted in place of the selection (-1: any number).
    int Room() const;
    // How many a drag may still drop (-1: any number): beside the selection, which stays, unless
    // the drag moves the selection itself.
    int DropRoom(const QDropEvent* event) const;
    // How many may still be inserted once `freed` characters of the text make way.
    int RoomFreeing(int freed) const;
    // Hands a drag or drop on to `handle` (the plain edit's own) as FitOfDrop allows.
    void LimitDrag(QDropEvent* event, const std::function<void()>& handle);
    // What a drag leaving does in the plain edit, without a drag event of its own: hides the
    // drop caret and stops the auto-scroll, which no other handler stops without a mouse event.
    void LeaveDrag();

    int m_maxLength = 0;
    bool m_dragOver = false; // a drag, from here or elsewhere, is over the memo
};
