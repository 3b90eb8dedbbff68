#include "widgets/TypingLimit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QMimeData>

#include <limits>

qsizetype WholeCharacters(const QString& text, qsizetype room)
{
    if (room >= text.size())
        return text.size();
    if (room <= 0)
        return 0;
    // A high surrogate at the cut would leave its low half behind.
    return text.at(room - 1).isHighSurrogate() ? room - 1 : room;
}

bool OffersUtf8TextOnly(const QMimeData* source)
{
    return !source->hasFormat(QStringLiteral("text/plain")) &&
           source->hasFormat(QStringLiteral("text/plain;charset=utf-8"));
}

bool OffersText(const QMimeData* source)
{
    return source->hasText() || OffersUtf8TextOnly(source);
}

QString TypedText(const QKeyEvent* key, bool tabTypes)
{
    const QString text = key->text();
    if (text.isEmpty())
        return {};
    const QChar first = text.front();
    // Some keyboards type a format character (a joiner, a direction mark) with Ctrl+Shift.
    if (first.category() == QChar::Other_Format)
        return text;
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return {};
    if (first.isPrint() || first.category() == QChar::Other_PrivateUse || first.isSurrogate() ||
        (tabTypes && first == u'\t'))
        return text;
    return {};
}

qsizetype ReplacedByCommit(const QInputMethodEvent* event, qsizetype caret, qsizetype kept)
{
    const qsizetype from = caret + event->replacementStart();
    const qsizetype length = event->replacementLength();
    return length > 0 && from >= 0 && from + length <= kept ? length : 0;
}

std::unique_ptr<QInputMethodEvent> CommitPart(const QInputMethodEvent* event, qsizetype taken)
{
    auto part = std::make_unique<QInputMethodEvent>(event->preeditString(), event->attributes());
    if (taken > 0)
        part->setCommitString(event->commitString().left(taken), event->replacementStart(),
                              event->replacementLength());
    return part;
}

DropFit FitOfDrop(const QDropEvent* event, qsizetype room)
{
    const QString text = event->mimeData()->text();
    const qsizetype taken = WholeCharacters(text, room);
    if (taken == text.size())
        return DropFit::Whole;
    if (taken > 0 && (event->possibleActions() & Qt::CopyAction))
        return DropFit::Part;
    return DropFit::Refused;
}

namespace {

// The drag or drop event again, with other data and actions.
std::unique_ptr<QDropEvent> Retold(const QDropEvent* event, const QMimeData* data,
                                   Qt::DropActions actions)
{
    const QPointF at = event->position();
    switch (event->type()) {
    case QEvent::DragEnter:
        return std::make_unique<QDragEnterEvent>(at.toPoint(), actions, data, event->buttons(),
                                                 event->modifiers());
    case QEvent::DragMove:
        return std::make_unique<QDragMoveEvent>(at.toPoint(), actions, data, event->buttons(),
                                                event->modifiers());
    default:
        return std::make_unique<QDropEvent>(at, actions, data, event->buttons(),
                                            event->modifiers());
    }
}

// QLineEdit's own maximum length also cuts text set by program. This filter sees each way the
// user puts text in instead, before the edit does, and hands on only the part that fits; what
// fits whole goes on to the edit untouched.
class TypingLimitFilter final : public QObject
{
public:
    TypingLimitFilter(QLineEdit* edit, int limit) : QObject(edit), m_edit(edit), m_limit(limit)
    {
        edit->installEventFilter(this);
    }

    int Limit() const { return m_limit; }
    void SetLimit(int limit) { m_limit = limit; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Once its destruction has begun the edit is no QLineEdit any more, and ~QWidget still
        // sends it events (a Leave when it is under the pointer).
        if (qobject_cast<QLineEdit*>(watched) != m_edit || m_limit <= 0 || m_edit->isReadOnly())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return KeyPress(static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod:
            return InputMethod(static_cast<QInputMethodEvent*>(event));
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return DragOrDrop(static_cast<QDropEvent*>(event));
        case QEvent::MouseButtonRelease:
            return MiddleButtonPaste(static_cast<QMouseEvent*>(event));
        case QEvent::ContextMenu:
            return ContextMenu(static_cast<QContextMenuEvent*>(event));
        default:
            return false;
        }
    }

private:
    // Room for text in place of the selection and of `replaced` more characters.
    qsizetype Room(qsizetype replaced = 0) const
    {
        const qsizetype kept = m_edit->text().size() - m_edit->selectionLength() - replaced;
        return qMax<qsizetype>(0, m_limit - kept);
    }

    // Room for text put in beside the selection, which stays.
    qsizetype RoomBeside() const { return qMax<qsizetype>(0, m_limit - m_edit->text().size()); }

    bool KeyPress(QKeyEvent* key)
    {
        if (key->matches(QKeySequence::Paste)) {
            const bool selection = key->key() == Qt::Key_Insert &&
                                   key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                                   QGuiApplication::clipboard()->supportsSelection();
            return Paste(selection ? QClipboard::Selection : QClipboard::Clipboard);
        }
        const QString text = TypedText(key, false);
        if (text.isEmpty())
            return false;
        const qsizetype taken = WholeCharacters(text, Room());
        if (taken == text.size())
            return false;
        if (taken > 0)
            m_edit->insert(text.left(taken));
        return true;
    }

    // False when the whole clipboard text fits: the edit's own paste takes it.
    bool Paste(QClipboard::Mode mode)
    {
        const QString text = QGuiApplication::clipboard()->text(mode);
        const qsizetype taken = WholeCharacters(text, Room());
        if (taken == text.size())
            return false;
        InsertAsOneStep(text.left(taken));
        return true;
    }

    // The commit string replaces the selection, then the span it names around the caret.
    bool InputMethod(QInputMethodEvent* event)
    {
        const QString commit = event->commitString();
        if (commit.isEmpty())
            return false;
        const qsizetype kept = m_edit->text().size() - m_edit->selectionLength();
        const qsizetype caret =
            m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
        const qsizetype taken = WholeCharacters(commit, Room(ReplacedByCommit(event, caret, kept)));
        if (taken == commit.size())
            return false;
        const std::unique_ptr<QInputMethodEvent> part = CommitPart(event, taken);
        static_cast<QObject*>(m_edit)->event(part.get());
        event->setAccepted(part->isAccepted());
        return true;
    }

    // A move inside the edit takes out what it puts in.
    bool MovesWithin(const QDropEvent* drop) const
    {
        return drop->source() == m_edit && drop->dropAction() == Qt::MoveAction;
    }

    // The source keeps its text, and the edit hides the drop caret it may show.
    void Refuse(QDropEvent* drop)
    {
        if (drop->type() != QEvent::DragEnter) {
            QDragLeaveEvent leave;
            static_cast<QObject*>(m_edit)->event(&leave);
        }
        drop->ignore();
    }

    // A drag moving over the edit, or its drop at the drop point (the selection stays). The
    // source acts on the action accepted while the drag moves: what does not fit whole is a copy.
    bool DragOrDrop(QDropEvent* drop)
    {
        const QMimeData* source = drop->mimeData();
        // The edit itself reads "text/plain" alone.
        const bool retold = OffersUtf8TextOnly(source);
        if (!OffersText(source) || MovesWithin(drop))
            return false;
        const DropFit fit = FitOfDrop(drop, RoomBeside());
        switch (fit) {
        case DropFit::Whole:
            if (!retold)
                return false;
            break;
        case DropFit::Refused:
            Refuse(drop);
            return true;
        case DropFit::Part:
            break;
        }
        if (drop->type() != QEvent::Drop && !retold) {
            static_cast<QObject*>(m_edit)->event(drop);
            if (drop->isAccepted())
                drop->setDropAction(Qt::CopyAction);
            return true;
        }
        // The edit gets what fits, as "text/plain".
        const QString text = source->text();
        QMimeData fits;
        fits.setText(text.left(WholeCharacters(text, RoomBeside())));
        const std::unique_ptr<QDropEvent> told =
            Retold(drop, &fits, fit == DropFit::Part ? Qt::CopyAction : drop->possibleActions());
        static_cast<QObject*>(m_edit)->event(told.get());
        drop->setDropAction(told->dropAction());
        drop->setAccepted(told->isAccepted());
        return true;
    }

    // The X11 selection pasted with the middle button goes in at the caret.
    bool MiddleButtonPaste(QMouseEvent* mouse)
    {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        if (mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection())
            return false;
        const QString text = clipboard->text(QClipboard::Selection);
        const qsizetype taken = WholeCharacters(text, RoomBeside());
        if (taken == text.size())
            return false;
        m_edit->deselect();
        InsertAsOneStep(text.left(taken));
        mouse->accept();
        return true;
    }

    // The edit's own menu, whose "Paste" goes through the limit.
    bool ContextMenu(QContextMenuEvent* event)
    {
        QMenu* menu = m_edit->createStandardContextMenu();
        if (!menu)
            return false;
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (QAction* action : menu->actions()) {
            if (TakeOverPaste(action))
                connect(action, &QAction::triggered, this, [this] {
                    if (!Paste(QClipboard::Clipboard))
                        m_edit->paste();
                });
        }
        menu->popup(event->globalPos());
        event->accept();
        return true;
    }

    // True for the menu's action that pastes, now cut off from the edit's own paste. Qt connects
    // its menu's actions by signature, which only a disconnection by meta-method finds.
    bool TakeOverPaste(QAction* action) const
    {
        if (disconnect(action, &QAction::triggered, m_edit, &QLineEdit::paste))
            return true;
        const QMetaObject& edit = QLineEdit::staticMetaObject;
        return disconnect(action, QMetaMethod::fromSignal(&QAction::triggered), m_edit,
                          edit.method(edit.indexOfSlot("paste()")));
    }

    // A paste is one undo step of its own, as in QLineEdit: removing a selection begins a step,
    // and so does a move of the caret, which the edit takes as the end of the typing before.
    void InsertAsOneStep(const QString& text)
    {
        if (text.isEmpty() && !m_edit->hasSelectedText())
            return;
        EndUndoStep();
        m_edit->insert(text);
        EndUndoStep();
    }

    void EndUndoStep()
    {
        if (m_edit->hasSelectedText() || m_edit->text().isEmpty())
            return;
        const int at = m_edit->cursorPosition();
        m_edit->setCursorPosition(at == 0 ? int(m_edit->text().size()) : 0);
        m_edit->setCursorPosition(at);
    }

    QLineEdit* m_edit;
    int m_limit;
};

TypingLimitFilter* LimitOf(const QLineEdit* edit)
{
    for (QObject* child : edit->children()) {
        if (auto* limit = dynamic_cast<TypingLimitFilter*>(child))
            return limit;
    }
    return nullptr;
}

} // namespace

void LimitTyping(QLineEdit* edit, int limit)
{
    if (TypingLimitFilter* existing = LimitOf(edit)) {
        existing->SetLimit(qMax(0, limit));
        return;
    }
    if (limit > 0)
        new TypingLimitFilter(edit, limit); // owned by the edit
}

int TypingLimit(const QLineEdit* edit)
{
    const TypingLimitFilter* limit = LimitOf(edit);
    return limit ? limit->Limit() : 0;
}

void LimitTypingAsDesigned(QWidget* window)
{
    const int unlimited = QLineEdit().maxLength();
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (edit->maxLength() == unlimited)
            continue;
        LimitTyping(edit, edit->maxLength());
        edit->setMaxLength(unlimited);
    }
}

void SetWholeText(QLineEdit* edit, const QString& text)
{
    // QLineEdit cuts any text at its maximum length, 32767 unless set otherwise.
    if (text.size() > edit->maxLength())
        edit->setMaxLength(int(qMin<qsizetype>(text.size(), std::numeric_limits<int>::max())));
    edit->setText(text);
}
