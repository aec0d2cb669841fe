// The form description of the about dialog: every control with its name,
// place, size and font, built from the tables in AboutForm.cpp. Building the
// form connects nothing and runs no handler.
#pragma once

#include <QFont>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace kassando::controls {
class Picture;
class TLabel3D;
class TLine;
} // namespace kassando::controls

namespace kassando::about {

class AboutForm
{
public:
    // Positions and sizes follow the dialog font as the main window's do
    // (controls/Design.h).
    void setupUi(QDialog *dialog);

    // Widens the dialog, if need be, so that `control` ends the design's
    // right margin away from its right edge.
    void widenToHold(QDialog *dialog, const QWidget *control) const;

    double scale = 1.0; // the font's text height over the design's
    QFont dialogFont;

    QPushButton *Button1 = nullptr;
    controls::TLabel3D *Label3D1 = nullptr; // the product name
    controls::Picture *Image1 = nullptr;    // the maker's mark
    QLabel *lblUserName = nullptr;
    QLabel *lblCompanyName = nullptr;
    QLabel *lblPhysMem = nullptr;
    QLabel *lblPhysRes = nullptr;
    controls::TLabel3D *Label3D2 = nullptr; // the version
    controls::TLine *Line1 = nullptr;       // the groove's dark line
    controls::TLine *Line2 = nullptr;       // and its light line
    QLabel *Label1 = nullptr;
    controls::TLabel3D *Label3D3 = nullptr; // the copyright line

private:
    int px(int designPixels) const;
    void buildFrame(QDialog *dialog);
    void makeLabel3D(QDialog *dialog, int row);
    void makeLabel(QDialog *dialog, int row);
    void makeLine(QDialog *dialog, int row);
    void buildMark(QDialog *dialog);
    void buildButton(QDialog *dialog);
};

} // namespace kassando::about
