/*
 * Checks that DoTabHandlingXE moves the focus to the field whose HelpContext is the smallest value
 * above the given order, the later field winning a tie, and that TMessageBox is a QObject with no
 * meta-object of its own.
 */
#include "lib/uFormHelper.h"
#include "lib/uMessageBox.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <type_traits>

class TestFormHelper : public QObject
{
    Q_OBJECT

private slots:
    void tabHandling_data();
    void tabHandling();
    void emptyMessageBoxClass();
};

void TestFormHelper::tabHandling_data()
{
    QTest::addColumn<QList<int>>("helpContexts");
    QTest::addColumn<int>("tabOrder");
    QTest::addColumn<int>("focused"); // index of the field, -1 for none moved

    // Contexts 5 and 3 are above 0; the smaller, 3, belongs to field 2.
    QTest::newRow("next above 0") << QList<int>{0, 5, 3} << 0 << 2;
    QTest::newRow("later of two equal") << QList<int>{0, 3, 5, 3} << 0 << 3;
    QTest::newRow("next above 3") << QList<int>{0, 5, 3} << 3 << 1;
    QTest::newRow("none above") << QList<int>{0, 5, 3} << 5 << -1;
    // Nothing between: the search value stays 9999, which a field may carry.
    QTest::newRow("9999 when none between") << QList<int>{0, 9999} << 5 << 1;
}

void TestFormHelper::tabHandling()
{
    QFETCH(QList<int>, helpContexts);
    QFETCH(int, tabOrder);
    QFETCH(int, focused);

    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    QList<QLineEdit*> fields;
    for (const int helpContext : helpContexts) {
        auto* field = new QLineEdit(&form);
        // A context of 0 stands for a field with no HelpContext property at all.
        if (helpContext != 0)
            field->setProperty("HelpContext", helpContext);
        layout->addWidget(field);
        fields.append(field);
    }
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The focus starts on the first field, so a call that moves nothing leaves it there, which the
    // -1 rows expect.
    fields.first()->setFocus();

    QWidget other;
    DoTabHandlingXE(&form, &other, tabOrder);
    QCOMPARE(QApplication::focusWidget(), fields.at(focused < 0 ? 0 : focused));
}

void TestFormHelper::emptyMessageBoxClass()
{
    static_assert(std::is_base_of_v<QObject, TMessageBox>);
    TMessageBox box;
    // TMessageBox reports QObject's own meta-object.
    QCOMPARE(box.metaObject(), &QObject::staticMetaObject);
}

VODAV19_WIDGET_TEST_MAIN(TestFormHelper)
#include "tst_formhelper.moc"
