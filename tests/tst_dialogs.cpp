// The modal boxes and the central error display: what each box shows, how
// its keys and close box answer, and how an error escaping a handler is
// worded and contained.
#include "TestMain.h"

#include "platform/events/Application.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/events/Dispatch.h"
#include "platform/events/ErrorDisplay.h"
#include "platform/dialogs/MessageDialog.h"
#include "numbers/NumberText.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace kassando;
using namespace kassando::platform;

class TestDialogs : public QObject
{
    Q_OBJECT

    QList<DialogRequest> m_shown;

    void recordDialogs()
    {
        m_shown.clear();
        DialogSeam::setAnswerer([this](const DialogRequest &r) {
            m_shown.append(r);
            return int(mrOk);
        });
    }

private Q_SLOTS:
    void cleanup() { DialogSeam::reset(); }

    void fullStopRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Erreur"
                                << "Erreur.";
        QTest::newRow("accented letter") << "Données lues à"
                                         << "Données lues à.";
        QTest::newRow("digit") << "Code 12"
                               << "Code 12.";
        QTest::newRow("question mark") << "Vraiment ?"
                                       << "Vraiment ?.";
        QTest::newRow("full stop") << "Fini."
                                   << "Fini.";
        QTest::newRow("closing parenthesis") << "Valeur (12)"
                                             << "Valeur (12)";
        QTest::newRow("apostrophe") << "'abc'"
                                    << "'abc'";
        QTest::newRow("exclamation mark") << "Attention !"
                                          << "Attention !";
        QTest::newRow("comma") << "un,"
                               << "un,";
        QTest::newRow("hyphen") << "un-"
                                << "un-";
        QTest::newRow("space") << "fin "
                               << "fin ";
        QTest::newRow("control character") << "fin\n"
                                           << "fin\n";
        QTest::newRow("slash (just above the full stop)") << "a/"
                                                          << "a/.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void fullStopRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ErrorDisplay::boxText(message), shown);
    }

    void conversionErrorIsShownWithFullStopAndTitle_data()
    {
        QTest::addColumn<bool>("count");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("count 12a") << true << "12a"
                                   << "'12a' n'est pas une valeur entière correcte.";
        QTest::newRow("count empty") << true << ""
                                     << "'' n'est pas une valeur entière correcte.";
        QTest::newRow("amount x") << false << "x"
                                  << "'x' n'est pas une valeur en virgule flottante correcte.";
    }
    void conversionErrorIsShownWithFullStopAndTitle()
    {
        QFETCH(bool, count);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        recordDialogs();
        bool after = false;
        guard([&] {
            if (count)
                parseCount(text);
            else
                parseAmount(text);
            after = true;
        });
        QVERIFY2(!after, "the handler must end at the error");
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].kind, DialogKind::Error);
        QCOMPARE(m_shown[0].caption, QStringLiteral("Kassando v1.1"));
        QCOMPARE(m_shown[0].text, shown);
        QCOMPARE(m_shown[0].buttons, QStringList{QStringLiteral("OK")});
    }

    void abortIsDroppedAndOtherErrorsShown()
    {
        recordDialogs();
        guard([] { throw EAbort(); });
        QVERIFY(m_shown.isEmpty());
        guard([] { throw std::runtime_error("Plus de mémoire"); });
        guard([] { throw 42; });
        QCOMPARE(m_shown.size(), 2);
        QCOMPARE(m_shown[0].text, QStringLiteral("Plus de mémoire."));
        QVERIFY(!m_shown[1].text.isEmpty());
    }

    void showMessageAndConfirmationRequests()
    {
        recordDialogs();
        ShowMessage(QStringLiteral("Valeur en Francs : 6.55 FF"));
        MessageDlg(QStringLiteral("Voulez-vous vraiment quitter le programme ?"), MsgDlgType::mtConfirmation,
                   mbYes | mbNo, 0);
        QCOMPARE(m_shown.size(), 2);
        QCOMPARE(m_shown[0].kind, DialogKind::Message);
        QCOMPARE(m_shown[0].caption, QStringLiteral("Kassando v1.1"));
        QCOMPARE(m_shown[0].text, QStringLiteral("Valeur en Francs : 6.55 FF"));
        QCOMPARE(m_shown[0].buttons, QStringList{QStringLiteral("OK")});
        QCOMPARE(m_shown[1].kind, DialogKind::Confirmation);
        QCOMPARE(m_shown[1].caption, QStringLiteral("Confirmation"));
        QCOMPARE(m_shown[1].buttons, (QStringList{QStringLiteral("&Oui"), QStringLiteral("&Non")}));
    }

    // The real boxes, answered by real key presses once they are on screen.
    void realBoxAnswers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("keys"); // "enter", "escape", "close", "tab enter", a letter
        QTest::addColumn<int>("result");
        const int conf = int(DialogKind::Confirmation);
        const int msg = int(DialogKind::Message);
        const int err = int(DialogKind::Error);
        QTest::newRow("confirmation: Enter at once is Yes") << conf << "enter" << int(mrYes);
        QTest::newRow("confirmation: Escape is No") << conf << "escape" << int(mrNo);
        QTest::newRow("confirmation: close box is Cancel") << conf << "close" << int(mrCancel);
        QTest::newRow("confirmation: Tab then Enter is No") << conf << "tab enter" << int(mrNo);
        QTest::newRow("confirmation: letter N is No") << conf << "n" << int(mrNo);
        QTest::newRow("confirmation: letter O is Yes") << conf << "o" << int(mrYes);
        QTest::newRow("message: Enter closes") << msg << "enter" << int(mrOk);
        QTest::newRow("message: Escape closes") << msg << "escape" << int(mrOk);
        QTest::newRow("message: close box closes") << msg << "close" << int(mrCancel);
        QTest::newRow("error box: Enter closes") << err << "enter" << int(mrOk);
        QTest::newRow("error box: Escape closes") << err << "escape" << int(mrOk);
    }
    void realBoxAnswers()
    {
        QFETCH(int, kind);
        QFETCH(QString, keys);
        QFETCH(int, result);
        bool inspected = false;
        bool defaultFocused = false;
        bool hasIcon = false;
        DialogSeam::setInspector([&](MessageDialog &box) {
            inspected = true;
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            QVERIFY(box.isModal());
            defaultFocused = box.buttons().constFirst()->hasFocus();
            hasIcon = box.findChild<QLabel *>(QStringLiteral("icon")) != nullptr;
            if (keys == QLatin1String("close"))
                box.close();
            else if (keys == QLatin1String("tab enter")) {
                QTest::keyClick(&box, Qt::Key_Tab);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            } else if (keys == QLatin1String("enter"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            else if (keys == QLatin1String("escape"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                QTest::keyClick(QApplication::focusWidget(), keys.at(0).toLatin1());
        });
        const DialogKind k = DialogKind(kind);
        const int got = runDialog({k, QStringLiteral("Titre"), QStringLiteral("Texte"), {}});
        QVERIFY(inspected);
        QCOMPARE(got, result);
        QVERIFY2(defaultFocused, "the default button has the focus when the box opens");
        QCOMPARE(hasIcon, k != DialogKind::Message);
    }
};

KASSANDO_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
