#include "widgets/TypingLimit.h"

#include <QLineEdit>
#include <QValidator>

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

namespace {

// QLineEdit's own maximum length also cuts text set by program. The validator sees every change
// of the text instead, whatever its source (keys, paste, drop, input method), and keeps of
// what a change inserts only the whole characters that fit.
class TypingLimitValidator final : public QValidator
{
public:
    TypingLimitValidator(QLineEdit* edit, int limit)
        : QValidator(edit), m_limit(limit), m_before(edit->text())
    {
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_before = text; });
    }

    int Limit() const { return m_limit; }

    State validate(QString& input, int& pos) const override
    {
        if (input.size() <= m_limit)
            return Acceptable;

        // The change replaced the middle of the text before it: find the unchanged start and end,
        // neither of them ending or starting inside a surrogate pair.
        const qsizetype common = qMin(m_before.size(), input.size());
        qsizetype start = 0;
        while (start < common && m_before.at(start) == input.at(start))
            ++start;
        if (start > 0 && input.at(start - 1).isHighSurrogate())
            --start;
        qsizetype end = 0;
        while (end < common - start &&
               m_before.at(m_before.size() - 1 - end) == input.at(input.size() - 1 - end))
            ++end;
        if (end > 0 && input.at(input.size() - end).isLowSurrogate())
            --end;

        const qsizetype inserted = input.size() - start - end;
        const qsizetype room = qMax<qsizetype>(0, m_limit - (start + end));
        const qsizetype taken = WholeCharacters(input.mid(start, inserted), room);
        if (taken < inserted) {
            input = input.left(start + taken) + input.right(end);
            pos = int(start + taken);
        }
        return Acceptable;
    }

private:
    int m_limit;
    QString m_before;
};

const TypingLimitValidator* LimitOf(const QLineEdit* edit)
{
    return dynamic_cast<const TypingLimitValidator*>(edit->validator());
}

} // namespace

void LimitTyping(QLineEdit* edit, int limit)
{
    Q_ASSERT_X(!edit->validator() || LimitOf(edit), "LimitTyping", "edit has a validator");
    if (limit <= 0) {
        edit->setValidator(nullptr);
        return;
    }
    edit->setValidator(new TypingLimitValidator(edit, limit));
}

int TypingLimit(const QLineEdit* edit)
{
    const TypingLimitValidator* limit = LimitOf(edit);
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
    // The limit is on what the user types; the validator goes back once the text is in.
    const QValidator* validator = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(text);
    edit->setValidator(validator);
}
