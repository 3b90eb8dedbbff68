#pragma once

#include <QDate>
#include <QWidget>
#include <memory>

class QCalendarWidget;

// Date field: a text box with a drop-down calendar. The shown text and the date value are kept
// apart: clearing empties the text and leaves the date, and a text given by program is shown as
// it stands. Choosing a date writes it in the default locale's short date format.
class TDateEdit final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QDate date READ Date WRITE SetDate)

public:
    explicit TDateEdit(QWidget* parent = nullptr);
    ~TDateEdit() override;

    QString Text() const { return m_text; }
    void SetText(const QString& text);

    QDate Date() const { return m_date; }
    // Also writes the date as the shown text.
    void SetDate(const QDate& date);

    void ShowCalendar();
    bool IsCalendarShown() const;
    QCalendarWidget* Calendar() const { return m_calendar.get(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The shown text or the date changed, by the user or by program.
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ChooseDate(const QDate& date);

    QString m_text;
    QDate m_date;
    std::unique_ptr<QCalendarWidget> m_calendar;
};
