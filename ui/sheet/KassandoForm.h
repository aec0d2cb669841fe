// The form description of the counting window: every component with its
// name, place, size, colours and font, built from the tables in
// KassandoForm.cpp. Building the form connects nothing and runs no handler.
#pragma once

#include "numbers/Denominations.h"

#include <QFont>

#include <array>

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;

namespace kassando {
namespace platform {
class Announcer;
class Edit;
} // namespace platform
namespace controls {
class BevelPanel;
class Picture;
class ShadowLabel;
} // namespace controls

class KassandoForm
{
public:
    // fontPixelSize 0 takes the design's 8-point font at the screen's
    // resolution; every position and size follows the font's text height.
    void setupUi(QMainWindow *window, int fontPixelSize = 0);

    double scale = 1.0; // the font's text height over the design's
    QFont windowFont;
    QFont boldFont; // the window font made bold: the fields and the "=" labels share it

    controls::BevelPanel *Panel1 = nullptr;
    controls::BevelPanel *Panel2 = nullptr;
    controls::BevelPanel *Panel5 = nullptr;
    controls::BevelPanel *Panel3 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *statusText = nullptr;

    std::array<QLabel *, kRowCount> captions{};
    std::array<platform::Edit *, kRowCount> counts{};
    std::array<QLabel *, kRowCount> equals{};
    std::array<platform::Edit *, kRowCount> totals{};

    controls::Picture *Image2 = nullptr;
    controls::ShadowLabel *RxLabel2 = nullptr;
    QLabel *Label17 = nullptr;
    QLabel *Label18 = nullptr;
    platform::Edit *edTotal = nullptr;
    QPushButton *btnEffacer = nullptr;
    QPushButton *btnQuitter = nullptr;

    // What the window says to a screen reader: the totals after a pause in
    // typing, the status bar's messages.
    platform::Announcer *announcer = nullptr;

    QMenuBar *MainMenu1 = nullptr;
    QMenu *Fichier1 = nullptr;
    QAction *Effacer1 = nullptr;
    QAction *Conversionenfrancs1 = nullptr; // the flag's command, from the keyboard
    QAction *Copierlecomptage1 = nullptr;
    QAction *Imprimer1 = nullptr;
    QAction *Cloturedecaisse1 = nullptr;
    QAction *Journaldesclotures1 = nullptr;
    QAction *N1 = nullptr;
    QAction *Quitter1 = nullptr;
    QMenu *Aide1 = nullptr;
    QAction *Rubriquesdelaide1 = nullptr;
    QAction *N2 = nullptr;
    QAction *Aproposde1 = nullptr;

private:
    int px(int designPixels) const;
    void buildFont(QMainWindow *window, int fontPixelSize);
    void buildPanels(QMainWindow *window);
    void buildRows();
    void buildTotalBar();
    void buildMenu(QMainWindow *window);
    void buildStatusBar(QMainWindow *window);
    void buildTabOrder();
};

} // namespace kassando
