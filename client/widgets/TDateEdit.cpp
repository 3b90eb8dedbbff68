/*
 * Paints a focusable widget as a read-only combo box showing m_text, and opens a popup calendar,
 * built on first use, on a left click, F4, Space or Alt with Up or Down. Picking a day hides the
 * popup and goes through SetDate, which writes the date in the default locale's short format;
 * SetText changes only the shown text. Both emit Changed only when their value really changes.
 */
#include "widgets/TDateEdit.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>

TDateEdit::TDateEdit(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Starts on today; the Changed sent here reaches no receiver, since none can be connected yet.
    SetDate(QDate::currentDate());
}

TDateEdit::~TDateEdit() = default;

void TDateEdit::SetText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
    emit Changed();
}

void TDateEdit::SetDate(const QDate& date)
{
    const bool dateChanged = date != m_date;
    m_date = date;
    const QString text = QLocale().toString(date, QLocale::ShortFormat);
    if (text != m_text) {
        m_text = text;
        update();
        emit Changed();
    } else if (dateChanged) {
        emit Changed();
    }
}

void TDateEdit::ChooseDate(const QDate& date)
{
    // Hidden before SetDate, so receivers of Changed already see IsCalendarShown() false.
    m_calendar->hide();
    SetDate(date);
}

void TDateEdit::ShowCalendar()
{
    if (!isEnabled())
        return;
    if (!m_calendar) {
        // No parent: the popup is a window of its own and must not show up among the form's
        // controls; the unique_ptr ties its life to this field.
        m_calendar = std::make_unique<QCalendarWidget>();
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setGridVisible(true);
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        connect(m_calendar.get(), &QCalendarWidget::clicked, this, &TDateEdit::ChooseDate);
        connect(m_calendar.get(), &QCalendarWidget::activated, this, &TDateEdit::ChooseDate);
    }
    m_calendar->setLocale(QLocale());
    // Refreshed on each opening: the current default locale, and today when the date is invalid.
    m_calendar->setSelectedDate(m_date.isValid() ? m_date : QDate::currentDate());
    m_calendar->adjustSize();

    QPoint pos = mapToGlobal(QPoint(0, height()));
    if (const QScreen* scr = screen()) {
        const QRect avail = scr->availableGeometry();
        const QSize size = m_calendar->sizeHint();
        // Opens above the field when it would pass the usable bottom: field bottom at 700,
        // calendar 250 high, screen bottom at 900 gives 950 > 900, so it starts at the field's top
        // minus 250.
        if (pos.y() + size.height() > avail.bottom())
            pos.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        pos.setX(qBound(avail.left(), pos.x(), avail.right() - size.width()));
    }
    m_calendar->move(pos);
    m_calendar->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

bool TDateEdit::IsCalendarShown() const
{
    return m_calendar && m_calendar->isVisible();
}

static QStyleOptionComboBox comboOption(const TDateEdit* edit, const QString& text)
{
    QStyleOptionComboBox opt;
    opt.initFrom(edit);
    opt.editable = false;
    opt.frame = true;
    opt.currentText = text;
    opt.subControls = QStyle::SC_All;
    return opt;
}

QSize TDateEdit::sizeHint() const
{
    // Wide enough for any date of the locale's short format.
    const QString sample = QLocale().toString(QDate(2020, 12, 28), QLocale::ShortFormat);
    QSize content(fontMetrics().horizontalAdvance(sample + QStringLiteral("  ")),
                  fontMetrics().height());
    QStyleOptionComboBox opt = comboOption(this, sample);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &opt, content, this);
}

QSize TDateEdit::minimumSizeHint() const
{
    // Never smaller than the size hint, so a layout cannot cut a date short.
    return sizeHint();
}

void TDateEdit::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox opt = comboOption(this, m_text);
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

void TDateEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        ShowCalendar();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TDateEdit::keyPressEvent(QKeyEvent* event)
{
    const bool altDown = (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) &&
                         (event->modifiers() & Qt::AltModifier);
    if (altDown || event->key() == Qt::Key_F4 || event->key() == Qt::Key_Space) {
        ShowCalendar();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
