/*
 * Creates the widgets of the closing window, names them, arranges them in layouts and chains their
 * tab order. setupUi works from top to bottom: fields and results first, then the left column, the
 * table through buildTable, the commands and status lines, and last the outer layout, the tab
 * order and the announcer. That order matters, since a caption, a layout or the tab chain can only
 * take a widget that already exists. The dialog is the parent and owner of the widgets; the form
 * object keeps plain pointers, good only while the dialog lives.
 */
#include "ui/closing/ClosingForm.h"

#include "closing/ClosingTable.h"
#include "platform/events/Edit.h"
#include "platform/speech/Announcer.h"
#include "ui/closing/DayEdit.h"
#include "ui/closing/StatusLine.h"

#include <QDate>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kassando::closing {

namespace {

const QString kTitle = QStringLiteral("Clôture de caisse");
// Height of the observations box in lines of text; setupUi turns it into pixels from the font.
constexpr int kObservationLines = 3;
constexpr int kFieldMinimumWidth = 220;

// A field of the form with its name and the name a screen reader says.
template <typename Field> Field *field(QDialog *window, const char *name, const QString &accessibleName)
{
    // The window is the parent from the start, so Qt deletes the field with the dialog and nobody
    // else may delete it.
    auto *f = new Field(window);
    f->setObjectName(QLatin1String(name));
    f->setAccessibleName(accessibleName);
    return f;
}

// The caption of a field: its accelerator moves the focus to it.
QLabel *caption(QDialog *window, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, window);
    // The buddy is reached only when the text marks a letter with "&": "C&aisse" answers to Alt+A.
    // Captions use T, A, J, O, M, R, V, B and P, the buttons E, N, I, C and F, and
    // TfrmCloture::askAboutTheDay adds G. A new text must take another letter, or the key would be
    // shared between two widgets.
    label->setBuddy(buddy);
    return label;
}

// The message under a field that cannot be read: empty and hidden while the
// field is good.
QLabel *errorLine(QDialog *window, const char *name)
{
    auto *label = new QLabel(window);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    // Plain text, so that a "<" in a message is shown and not taken as markup.
    label->setTextFormat(Qt::PlainText);
    // A label draws its text with the WindowText colour; changing that one role leaves the
    // background to the dialog.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xA0, 0x00, 0x00));
    label->setPalette(palette);
    // A hidden line takes no room in the layout. TfrmCloture::showFieldError shows it and then
    // refits the height of the window.
    label->hide();
    return label;
}

// Adds to field() what a computed figure needs. A read-only line edit, unlike a plain label, can
// still take the focus, so the figure can be reached by Tab, selected and copied.
QLineEdit *resultField(QDialog *window, const char *name, const QString &accessibleName)
{
    auto *result = field<QLineEdit>(window, name, accessibleName);
    result->setReadOnly(true);
    // The font is copied, changed and set back, since font() gives a const reference; family and
    // size stay as inherited.
    QFont bold = result->font();
    bold.setBold(true);
    result->setFont(bold);
    return result;
}

} // namespace

// To be called once for a dialog, before anything uses the pointers of the form, which are null
// until then. A second call would build a second set of widgets and try to give the window a
// second top layout, which Qt refuses.
void ClosingForm::setupUi(QDialog *window)
{
    window->setObjectName(QStringLiteral("frmCloture"));
    window->setWindowTitle(kTitle);
    window->setAccessibleName(kTitle);

    edEtablissement = field<QLineEdit>(window, "edEtablissement", QStringLiteral("Établissement"));
    edCaisse = field<QLineEdit>(window, "edCaisse", QStringLiteral("Caisse"));
    dtJournee = field<DayEdit>(window, "dtJournee", QStringLiteral("Journée"));
    dtJournee->setCalendarPopup(true);
    lblErreurJournee = errorLine(window, "lblErreurJournee");
    edFondDeCaisse =
        field<platform::Edit>(window, "edFondDeCaisse", QStringLiteral("Fond de caisse à conserver"));
    lblErreurFond = errorLine(window, "lblErreurFond");
    edMontantAttendu = field<platform::Edit>(window, "edMontantAttendu", QStringLiteral("Montant attendu"));
    lblErreurAttendu = errorLine(window, "lblErreurAttendu");
    edComptePar = field<QLineEdit>(window, "edComptePar", QStringLiteral("Compté par"));
    edVerifiePar = field<QLineEdit>(window, "edVerifiePar", QStringLiteral("Vérifié par"));
    mmObservations = field<QPlainTextEdit>(window, "mmObservations", QStringLiteral("Observations"));
    // Without this, Tab would write a tab character into the observations and the focus would
    // never leave the box by that key.
    mmObservations->setTabChangesFocus(true);
    // Three lines of text, both edges of the frame and 8 pixels more. With a line spacing of 17
    // and a frame of 1 this gives 3 × 17 + 2 × 1 + 8 = 61 pixels.
    mmObservations->setFixedHeight(mmObservations->fontMetrics().lineSpacing() * kObservationLines +
                                   2 * mmObservations->frameWidth() + 8);
    // Two fields are enough: the others in the same column grow to its width through
    // AllNonFixedFieldsGrow below. The casts give the braced list a single element type.
    for (QWidget *w : {static_cast<QWidget *>(edEtablissement), static_cast<QWidget *>(edFondDeCaisse)})
        w->setMinimumWidth(kFieldMinimumWidth);

    edTotalCompte = resultField(window, "edTotalCompte", QStringLiteral("Total compté"));
    edEcart = resultField(window, "edEcart", QStringLiteral("Écart"));
    // This label stays visible and is merely emptied when there is no float to explain. As it
    // wraps, its height depends on the width, which TfrmCloture::fitHeight takes into account.
    lblFond = new QLabel(window);
    lblFond->setObjectName(QStringLiteral("lblFond"));
    lblFond->setWordWrap(true);
    lblFond->setTextFormat(Qt::PlainText);
    // Both buttons start without text or accessible name, because these contain amounts;
    // TfrmCloture::showFloat sets the two together before it shows the buttons.
    btnFondDessous = field<QPushButton>(window, "btnFondDessous", QString());
    btnFondDessus = field<QPushButton>(window, "btnFondDessus", QString());
    btnFondDessous->hide();
    btnFondDessus->hide();

    auto *entered = new QFormLayout;
    entered->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    entered->addRow(caption(window, QStringLiteral("É&tablissement\u202F:"), edEtablissement),
                    edEtablissement);
    entered->addRow(caption(window, QStringLiteral("C&aisse\u202F:"), edCaisse), edCaisse);
    entered->addRow(caption(window, QStringLiteral("&Journée\u202F:"), dtJournee), dtJournee);
    // The empty caption keeps the message in the column of the fields, straight under the one it
    // speaks of.
    entered->addRow(QString(), lblErreurJournee);
    entered->addRow(caption(window, QStringLiteral("Fond de caisse à c&onserver\u202F:"), edFondDeCaisse),
                    edFondDeCaisse);
    entered->addRow(QString(), lblErreurFond);
    entered->addRow(caption(window, QStringLiteral("&Montant attendu\u202F:"), edMontantAttendu),
                    edMontantAttendu);
    entered->addRow(QString(), lblErreurAttendu);
    entered->addRow(caption(window, QStringLiteral("Compté pa&r\u202F:"), edComptePar), edComptePar);
    entered->addRow(caption(window, QStringLiteral("&Vérifié par\u202F:"), edVerifiePar), edVerifiePar);
    entered->addRow(caption(window, QStringLiteral("O&bservations\u202F:"), mmObservations), mmObservations);

    auto *results = new QFormLayout;
    results->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    results->addRow(caption(window, QStringLiteral("Total compté\u202F:"), edTotalCompte), edTotalCompte);
    results->addRow(caption(window, QStringLiteral("Écart\u202F:"), edEcart), edEcart);
    auto *near = new QHBoxLayout;
    near->addWidget(btnFondDessous);
    near->addWidget(btnFondDessus);
    near->addStretch();

    auto *left = new QVBoxLayout;
    left->addLayout(entered);
    left->addSpacing(8);
    left->addLayout(results);
    left->addWidget(lblFond);
    left->addLayout(near);
    // Takes up the spare height, so that the fields stay together at the top when the table beside
    // them is taller.
    left->addStretch();

    // Must come before the caption below, which takes the table as its buddy.
    buildTable(window);
    auto *tableCaption = caption(window, QStringLiteral("Ré&partition par coupure\u202F:"), grdCoupures);
    auto *right = new QVBoxLayout;
    right->addWidget(tableCaption);
    right->addWidget(grdCoupures, 1);

    btnEnregistrer = new QPushButton(QStringLiteral("&Enregistrer"), window);
    btnEnregistrer->setObjectName(QStringLiteral("btnEnregistrer"));
    btnEnregistrer->setAccessibleDescription(QStringLiteral("Inscrit la clôture au journal des clôtures"));
    // A StatusLine and not a QLabel, so that a long message cannot widen the window.
    lblEnregistrement = new StatusLine(window);
    lblEnregistrement->setObjectName(QStringLiteral("lblEnregistrement"));
    lblEnregistrement->setAccessibleName(QStringLiteral("Enregistrement"));
    lblJourneeEnregistree = new QLabel(window);
    lblJourneeEnregistree->setObjectName(QStringLiteral("lblJourneeEnregistree"));
    lblJourneeEnregistree->setTextFormat(Qt::PlainText);
    lblJourneeEnregistree->setWordWrap(true);
    lblJourneeEnregistree->setAccessibleName(QStringLiteral("Clôture de la journée"));
    // The question takes the focus when it is asked, so that it is read
    // first; Tab goes on to the two choices.
    lblJourneeEnregistree->setFocusPolicy(Qt::TabFocus);
    lblJourneeEnregistree->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // No text yet: it names the closing to correct, known only when TfrmCloture::askAboutTheDay
    // runs.
    btnCorriger = new QPushButton(window);
    btnCorriger->setObjectName(QStringLiteral("btnCorriger"));
    btnCorriger->setAccessibleDescription(
        QStringLiteral("Enregistre cette clôture comme correction de celle de la journée"));
    btnNouvelle = new QPushButton(QStringLiteral("&Nouvelle clôture de la journée"), window);
    btnNouvelle->setObjectName(QStringLiteral("btnNouvelle"));
    btnNouvelle->setAccessibleDescription(
        QStringLiteral("Enregistre cette clôture à part, par exemple après un changement de caissier"));
    for (QWidget *question : {static_cast<QWidget *>(lblJourneeEnregistree),
                              static_cast<QWidget *>(btnCorriger), static_cast<QWidget *>(btnNouvelle)})
        question->hide();
    btnImprimer = new QPushButton(QStringLiteral("&Imprimer le bordereau…"), window);
    btnImprimer->setObjectName(QStringLiteral("btnImprimer"));
    btnCopier = new QPushButton(QStringLiteral("&Copier la clôture"), window);
    btnCopier->setObjectName(QStringLiteral("btnCopier"));
    btnFermer = new QPushButton(QStringLiteral("&Fermer"), window);
    btnFermer->setObjectName(QStringLiteral("btnFermer"));
    lblStatut = new StatusLine(window);
    lblStatut->setObjectName(QStringLiteral("lblStatut"));
    // The two status lines above the buttons, each one line of the
    // window's width whatever it says (ui/closing/StatusLine.h).
    auto *status = new QVBoxLayout;
    status->setSpacing(2);
    status->addWidget(lblEnregistrement);
    status->addWidget(lblStatut);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnEnregistrer);
    buttons->addWidget(btnImprimer);
    buttons->addWidget(btnCopier);
    buttons->addWidget(btnFermer);

    // The row of the question about the day. While its three widgets are hidden it takes no
    // height, so the window has no gap there.
    auto *question = new QHBoxLayout;
    question->addWidget(lblJourneeEnregistree, 1);
    question->addWidget(btnCorriger);
    question->addWidget(btnNouvelle);

    // No button takes Enter for the window (TfrmCloture::keyPressEvent).
    for (QPushButton *button : {btnFondDessous, btnFondDessus, btnCorriger, btnNouvelle, btnEnregistrer,
                                btnImprimer, btnCopier, btnFermer})
        button->setAutoDefault(false);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(12);
    columns->addLayout(right, 1);
    // Built with the window as parent, this becomes the layout of the dialog, the one
    // TfrmCloture::fitHeight measures; the nested layouts belong to it. Only the columns have a
    // stretch, so extra height goes to them.
    auto *whole = new QVBoxLayout(window);
    whole->addLayout(columns, 1);
    whole->addLayout(question);
    whole->addLayout(status);
    whole->addLayout(buttons);

    buildTabOrder();
    announcer = new platform::Announcer(window);
}

// Makes every cell once. TfrmCloture::showTable later only changes texts and fonts and uses the
// items without checking them, so each cell must have its item and ClosingTable::lines() may not
// give more than kTableRows lines.
void ClosingForm::buildTable(QDialog *window)
{
    grdCoupures = new QTableWidget(kTableRows, kTableColumns, window);
    grdCoupures->setObjectName(QStringLiteral("grdCoupures"));
    grdCoupures->setAccessibleName(QStringLiteral("Répartition par coupure"));
    // The order of the headings fixes what each column holds; showTable writes counted, kept and
    // bank to columns 1, 2 and 3 by number.
    grdCoupures->setHorizontalHeaderLabels({ClosingTable::denominationHeading(),
                                            ClosingTable::countedHeading(), ClosingTable::keptHeading(),
                                            ClosingTable::bankHeading()});
    grdCoupures->verticalHeader()->hide();
    grdCoupures->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCoupures->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCoupures->setTabKeyNavigation(false); // Tab leaves the table; the arrows move in it
    grdCoupures->setWordWrap(false);
    // Every column as wide as its texts, the names of the denominations in
    // full; the table as wide as its columns.
    grdCoupures->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdCoupures->horizontalHeader()->setStretchLastSection(true);
    // A figure wider than the room the window gives (an absurd count) is
    // reached by the scroll bar, never cut off.
    grdCoupures->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (int r = 0; r < kTableRows; ++r)
        for (int c = 0; c < kTableColumns; ++c) {
            auto *item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                          : Qt::AlignRight | Qt::AlignVCenter);
            grdCoupures->setItem(r, c, item);
        }
    grdCoupures->resizeRowsToContents();
    // Sample texts to measure by: without them the minimum width would be taken from empty cells.
    // The figure is the largest signed 32-bit integer. The first showTable writes over both.
    grdCoupures->item(0, 0)->setText(QStringLiteral("Pièce de 20 centimes")); // the longest name
    grdCoupures->item(0, 1)->setText(QStringLiteral("2\u202F147\u202F483\u202F647"));
    grdCoupures->resizeColumnsToContents();
    grdCoupures->setMinimumWidth(grdCoupures->horizontalHeader()->length() + 2 * grdCoupures->frameWidth());
    // Room for all the rows without scrolling: 18 rows of 24 pixels, a header of 26 and a frame of
    // 1 on each side make 432 + 26 + 2 = 460.
    const int rowsHeight = grdCoupures->verticalHeader()->length() +
                           grdCoupures->horizontalHeader()->height() + 2 * grdCoupures->frameWidth();
    grdCoupures->setMinimumHeight(rowsHeight);
}

// Must run after all the widgets are made. Hidden ones keep their place in the chain and Qt passes
// over them, so the float's buttons come right after its field whenever they are shown.
void ClosingForm::buildTabOrder()
{
    QWidget *const order[] = {edEtablissement,  edCaisse,
                              dtJournee,        edFondDeCaisse,
                              btnFondDessous,   btnFondDessus,
                              edMontantAttendu, edComptePar,
                              edVerifiePar,     mmObservations,
                              edTotalCompte,    edEcart,
                              grdCoupures,      lblJourneeEnregistree,
                              btnCorriger,      btnNouvelle,
                              btnEnregistrer,   btnImprimer,
                              btnCopier,        btnFermer};
    // Each step links a pair, so 20 widgets need 19 calls. They must go from first to last, as
    // each call places the second widget after the first.
    for (std::size_t k = 1; k < std::size(order); ++k)
        QWidget::setTabOrder(order[k - 1], order[k]);
}

} // namespace kassando::closing
